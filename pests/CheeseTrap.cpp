// The placed cheese trap has no behaviour of its own; this unit gives the pests library its trap type.
#include "pests/CheeseTrap.h"

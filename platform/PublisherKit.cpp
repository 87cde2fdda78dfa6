// Names of the publisher-kit enumerations for logs and call records.
#include "platform/PublisherKit.h"

namespace platform {

const char* ToString(ResourceFlow flow) { return flow == ResourceFlow::Source ? "Source" : "Sink"; }

}  // namespace platform

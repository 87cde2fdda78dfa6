// The sink in front of the drive-through window: a table pool whose listener is the window instead of a table.
#pragma once

#include "dining/TablePool.h"

class DriveThruPool : public TablePool {};

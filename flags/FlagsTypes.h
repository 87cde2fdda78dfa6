// Content registration of the feature switches and the remote-record loader.
#pragma once

void RegisterFlagsTypes();

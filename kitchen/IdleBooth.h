// The idle booth; for now only what unlock and upgrade pads need to recognise it.
#pragma once

#include "engine/core/Component.h"

class IdleBooth : public engine::Component {};

// Names of the haptic pulses for records and logs.
#include "platform/Haptics.h"

namespace platform {

const char* ToString(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light: return "Light";
        case HapticPulse::Medium: return "Medium";
        case HapticPulse::Heavy: return "Heavy";
    }
    return "Light";
}

}  // namespace platform

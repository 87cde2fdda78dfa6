// The two seat layouts.
#include "dining/CustomerPositioning.h"

#include <cmath>

#include "engine/core/SceneObject.h"

using engine::Vector3;

Vector3 CustomerPositioningBarTable::GetCustomerPosition(int index, int customerCount) {
    const engine::Transform& t = transform();
    const Vector3 p = t.position();
    const Vector3 base{p.x, 0, p.z};
    // The authored bars are tuned to this spread (spacing applied twice), so it stays as it is.
    const float offset = spacing * (spacing * static_cast<float>(index) * static_cast<float>(1 - customerCount) * 0.5f);
    Vector3 seat = base - t.forward() * distBehindBar + t.right() * offset;
    seat.y = 0;
    return seat;
}

Vector3 CustomerPositioningRoundTable::GetCustomerPosition(int index, int customerCount) {
    const Vector3 p = transform().position();
    const float count = customerCount > 0 ? static_cast<float>(customerCount) : 1.0f;
    const float angle = static_cast<float>(index) / count * 2.0f * engine::Mathf::PI - engine::Mathf::PI / 6.0f;
    return {p.x + radius * std::cos(angle), 0, p.z + radius * std::sin(angle)};
}

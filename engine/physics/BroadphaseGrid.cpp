// Grid construction by counting sort into hash buckets, so a rebuild is linear in the number of members.
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A member covering more cells than this is kept aside and checked against every query (floors, large zones).
constexpr int64_t kMaxCellsPerMember = 64;
constexpr float kCellLimit = 1.0e6f;
}  // namespace

void BroadphaseGrid::Clear() {
    bounds_ = nullptr;
    memberCount_ = 0;
    entries_.clear();
    oversize_.clear();
    all_.clear();
    bucketStart_.assign(2, 0);
    mask_ = 0;
}

int BroadphaseGrid::CellOf(float v) const {
    float f = v * invCell_;
    if (!(f > -kCellLimit)) f = -kCellLimit;  // also catches NaN
    if (f > kCellLimit) f = kCellLimit;
    return static_cast<int>(std::floor(f));
}

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& b) const {
    return {CellOf(b.min.x), CellOf(b.min.y), CellOf(b.min.z), CellOf(b.max.x), CellOf(b.max.y), CellOf(b.max.z)};
}

void BroadphaseGrid::Build(const std::vector<Aabb>& bounds, const std::vector<uint32_t>& members) {
    Clear();
    bounds_ = &bounds;
    memberCount_ = members.size();
    all_ = members;
    if (members.empty()) return;

    // The cell edge is twice the median member size: a member then spans about 1.5 cells per axis, and a few huge
    // members do not coarsen the grid for the rest.
    sizes_.clear();
    for (uint32_t m : members) {
        Vector3 s = bounds[m].size();
        sizes_.push_back(std::max({s.x, s.y, s.z}));
    }
    auto mid = sizes_.begin() + static_cast<long>(sizes_.size() / 2);
    std::nth_element(sizes_.begin(), mid, sizes_.end());
    cell_ = std::clamp(*mid * 2.0f, 0.05f, 1.0e4f);
    invCell_ = 1.0f / cell_;

    int64_t total = 0;
    ranges_.clear();
    for (uint32_t m : members) {
        ranges_.push_back(RangeOf(bounds[m]));
        int64_t c = ranges_.back().Count();
        if (c <= kMaxCellsPerMember) total += c;
    }
    uint32_t buckets = 16;
    while (buckets < static_cast<uint64_t>(total) * 2 && buckets < (1u << 30)) buckets <<= 1;
    mask_ = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    entries_.resize(static_cast<size_t>(total));

    auto forEachCell = [](const CellRange& r, auto&& fn) {
        for (int x = r.x0; x <= r.x1; ++x)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int z = r.z0; z <= r.z1; ++z) fn(x, y, z);
    };
    for (size_t i = 0; i < members.size(); ++i) {
        if (ranges_[i].Count() > kMaxCellsPerMember) {
            oversize_.push_back(members[i]);
            continue;
        }
        forEachCell(ranges_[i], [&](int x, int y, int z) { bucketStart_[Bucket(x, y, z) + 1]++; });
    }
    for (uint32_t b = 1; b <= buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
    cursor_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (size_t i = 0; i < members.size(); ++i) {
        if (ranges_[i].Count() > kMaxCellsPerMember) continue;
        const uint32_t m = members[i];
        forEachCell(ranges_[i], [&](int x, int y, int z) { entries_[cursor_[Bucket(x, y, z)]++] = Entry{x, y, z, m}; });
    }
}

}  // namespace engine

// A uniform hash grid over world bounds, rebuilt every physics step: finds the members whose bounds overlap a query
// box in time that grows with the number of members near it, not with all of them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace engine {

class BroadphaseGrid {
public:
    // Members are indices into `bounds`; the cell edge is picked from their typical size.
    void Build(const std::vector<Aabb>& bounds, const std::vector<uint32_t>& members);
    void Clear();

    // Calls f(member) once for every member whose bounds overlap `query`, in no particular order.
    template <class F>
    void Query(const Aabb& query, F&& f) const;

    float cellSize() const { return cell_; }
    size_t memberCount() const { return memberCount_; }

private:
    struct CellRange {
        int x0, y0, z0, x1, y1, z1;
        int64_t Count() const {
            return static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
        }
    };
    struct Entry {
        int x, y, z;
        uint32_t member;
    };
    int CellOf(float v) const;
    CellRange RangeOf(const Aabb& b) const;
    uint32_t Bucket(int x, int y, int z) const {
        uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u) ^
                     (static_cast<uint32_t>(z) * 83492791u);
        return h & mask_;
    }

    const std::vector<Aabb>* bounds_ = nullptr;
    float cell_ = 1;
    float invCell_ = 1;
    uint32_t mask_ = 0;
    size_t memberCount_ = 0;
    std::vector<uint32_t> bucketStart_;  // size mask_ + 2; entries of bucket b are [start[b], start[b+1])
    std::vector<Entry> entries_;
    std::vector<uint32_t> oversize_;     // members spanning too many cells: tested against every query
    std::vector<uint32_t> all_;          // every member, for queries that span too many cells
    std::vector<CellRange> ranges_;      // scratch of Build, parallel to its members
    std::vector<float> sizes_;
    std::vector<uint32_t> cursor_;
};

template <class F>
void BroadphaseGrid::Query(const Aabb& query, F&& f) const {
    if (!bounds_ || memberCount_ == 0) return;
    const auto& bounds = *bounds_;
    CellRange r = RangeOf(query);
    if (r.Count() > static_cast<int64_t>(entries_.size()) + 64) {
        for (uint32_t m : all_)
            if (bounds[m].Overlaps(query)) f(m);
        return;
    }
    for (uint32_t m : oversize_)
        if (bounds[m].Overlaps(query)) f(m);
    for (int x = r.x0; x <= r.x1; ++x)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int z = r.z0; z <= r.z1; ++z) {
                uint32_t b = Bucket(x, y, z);
                for (uint32_t i = bucketStart_[b]; i < bucketStart_[b + 1]; ++i) {
                    const Entry& e = entries_[i];
                    if (e.x != x || e.y != y || e.z != z) continue;
                    const Aabb& mb = bounds[e.member];
                    if (!mb.Overlaps(query)) continue;
                    // A pair shares several cells; report it only from the cell holding the low corner of the
                    // overlap, so each member comes once.
                    if (CellOf(std::max(mb.min.x, query.min.x)) != x || CellOf(std::max(mb.min.y, query.min.y)) != y ||
                        CellOf(std::max(mb.min.z, query.min.z)) != z)
                        continue;
                    f(e.member);
                }
            }
}

}  // namespace engine

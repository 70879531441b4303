#include "platform/graphics/font_finder.h"

#include <algorithm>

namespace gfx {

FaceCandidates::FaceCandidates(std::vector<FaceCandidate> list, Fetch rest)
    : list_(std::move(list)), rest_(std::move(rest))
{
}

bool FaceCandidates::FetchRest() const
{
    if (!rest_)
        return false;
    const Fetch fetch = std::move(rest_);
    rest_ = nullptr;
    const std::size_t before = list_.size();
    for (FaceCandidate& c : fetch()) {
        const bool known = std::any_of(list_.begin(), list_.end(), [&](const FaceCandidate& k) {
            return k.file == c.file && k.index == c.index;
        });
        if (!known)
            list_.push_back(std::move(c));
    }
    return list_.size() > before;
}

}  // namespace gfx

// How many rows of a picture to keep for a drawing `drawn` pixels high, such as a backdrop that
// covers the screen: the height drawn rounded up to a step of 64 rows, loaded again when the drawing
// grows past it or shrinks to well under it (AssetCache::LoadTextureAtHeight loads it).
#pragma once

namespace koikoi::engine {

struct FittedHeight {
    static constexpr int kStep = 64;
    int loaded = 0;      // rows asked for the picture in use (0: none yet)
    bool whole = false;  // the picture had no more rows than that: a larger drawing gets no more

    // The rows to load for a drawing `drawn` pixels high, or 0 to keep the picture in use.
    int Wanted(int drawn) const {
        const int wanted = ((drawn > 1 ? drawn : 1) + kStep - 1) / kStep * kStep;
        const bool enough = loaded >= wanted || (whole && loaded > 0);
        return loaded > 0 && enough && loaded <= wanted * 3 / 2 ? 0 : wanted;
    }
    // After loading `wanted` rows of a picture that has `height` rows now (0: it could not be loaded).
    void Loaded(int wanted, int height) {
        loaded = wanted;
        whole = height < wanted;
    }
};

}  // namespace koikoi::engine

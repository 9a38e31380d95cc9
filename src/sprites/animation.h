#pragma once

#include <allegro.h>
#include <vector>

#include "resources/ownedbitmap.h"

enum FrameExtractionMethods { EXTRACT_HORIZONTAL = 0 };

// A cyclic sequence of frames cut from a sprite sheet whose frames lie side by side. The
// frames are sub-bitmaps: they share the sheet's pixels, so the sheet (owned by the bitmap
// registry) must outlive any drawing of them. They are cut when a frame is first asked for:
// most sprites of a large level never show some of their animations, and an animation
// without its frames is small, so a pool of sprites stays close together in memory. The
// animation destroys its sub-bitmaps.
//
// A null sheet (a picture that failed to load) gives an animation whose frames are all null:
// it counts and cycles as usual, so game logic that watches it keeps working, while
// getCurrentAnimationFrame() returns null and drawing code skips it.
//
// A frame count below 1 gives an animation with no frames at all: it draws nothing and
// stands on its last frame from the start, so a one-shot sequence over it ends at once.
// Frame numbers stay within 0..frameCount-1 whatever a caller asks for.
class Animation {
  public:
    // The method is accepted for every creator's sake; sheets are always cut as a row.
    Animation(BITMAP* sheet, int frameDelay, int frameCount, FrameExtractionMethods method);
    ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // One tick: each frame stays current for frameDelay consecutive calls.
    void animate();
    void nextFrame();
    void previousFrame();
    BITMAP* getCurrentAnimationFrame() const;
    bool isLastAnimationFrame() const;
    int getCurrentAnimationFrameNumber() const;
    // Leaves the delay counter alone, so a switch between animations keeps the pose. A
    // number outside 0..frameCount-1 is wrapped into it, as if counted round the cycle.
    void setCurrentAnimationFrameNumber(int frameNumber);

    int getFrameCount() const { return frameCount; }
    int getFrameDelay() const { return frameDelay; }
    // Null for an index outside 0..frameCount-1, and for every index without a sheet.
    BITMAP* getFrame(int index) const;

  private:
    void cutFrames() const;

    int frameDelay;
    int delayCounter = 0;
    int currentFrame = 0;
    int frameCount;
    BITMAP* sheet;
    // Empty until a frame is first asked for, then one per frame; destroying a sub-bitmap
    // frees only its own record, the sheet's pixels stay with the registry.
    mutable std::vector<OwnedBitmap> frames;
};

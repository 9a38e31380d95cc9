#include "sprites/animation.h"

Animation::Animation(BITMAP* frameSheet, int initialFrameDelay, int initialFrameCount,
                     FrameExtractionMethods)
    : frameDelay(initialFrameDelay), frameCount(initialFrameCount < 0 ? 0 : initialFrameCount),
      sheet(frameSheet) {}

void Animation::cutFrames() const {
    frames.resize(static_cast<std::size_t>(frameCount));
    // Integer division: columns beyond frameCount whole frames belong to no frame.
    const int frameWidth = frameCount > 0 ? sheet->w / frameCount : 0;
    const int frameHeight = sheet->h;
    for (int i = 0; i < frameCount; ++i) {
        frames[i].reset(create_sub_bitmap(sheet, i * frameWidth, 0, frameWidth, frameHeight));
    }
}

void Animation::animate() {
    // Equality, not >=: a delay of 0 advances on the first call and never again.
    if (delayCounter == frameDelay) {
        delayCounter = 0;
        nextFrame();
    }
    ++delayCounter;
}

void Animation::nextFrame() {
    if (currentFrame < frameCount) {
        ++currentFrame;
        if (currentFrame == frameCount) {
            currentFrame = 0;
        }
    }
}

void Animation::previousFrame() {
    if (currentFrame > 0) {
        --currentFrame;
    }
}

BITMAP* Animation::getCurrentAnimationFrame() const {
    return getFrame(currentFrame);
}

// At least, not equal: an animation without frames is always on its last one.
bool Animation::isLastAnimationFrame() const {
    return currentFrame >= frameCount - 1;
}

int Animation::getCurrentAnimationFrameNumber() const {
    return currentFrame;
}

void Animation::setCurrentAnimationFrameNumber(int frameNumber) {
    if (frameCount == 0) {
        return;
    }
    currentFrame = (frameNumber % frameCount + frameCount) % frameCount;
}

BITMAP* Animation::getFrame(int index) const {
    if (index < 0 || index >= frameCount || !sheet) {
        return nullptr;
    }
    if (frames.empty()) {
        cutFrames();
    }
    return frames[index].get();
}

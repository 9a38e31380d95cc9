#pragma once

class Animation;
class Sprite;

// One step of a recovery count-down: a positive counter loses `rate`, never going below 0.
void countDownRecovery(int& counter, int rate);

// One update of the look shared by the enemies and the boss. While dying: the dying sound
// once, the dying animation made current, and dead once it stands on its last frame. Then,
// unless dead, the current animation advances and its frame number is handed to the hit
// animation while recovering, or back to the normal one while not dying. The dying
// animation is never handed a frame number: it starts where it was left (frame 0 for a
// fresh sprite), so the sprite is dead on the 32nd update after the killing hit.
void updateHitAndDyingLook(Sprite& sprite, Animation* normal, Animation* hit, Animation* dying,
                           bool recovering, bool& dyingSoundPlayed);

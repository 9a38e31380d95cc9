#pragma once

// The behaviour of an armed enemy or the boss: one performAction() per tick, called from the
// sprite's own update while it is neither dying nor dead. The sprite that runs an action
// deletes it (see Enemy and Boss).
class Action {
  public:
    virtual ~Action() = default;
    virtual void performAction() = 0;
};

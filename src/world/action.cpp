#include "world/action.h"

#include "shell/gamemanager.h"
#include "sprites/sprite.h"

bool Action::beforeAttackLine(const Sprite& owner) {
    return static_cast<double>(owner.x) > ATTACK_LINE * GameManager::screenWidth();
}

#include "sprites/backgroundprop.h"

#include "shell/gamemanager.h"

BackgroundProp::BackgroundProp(BITMAP* bitmap, int x, int y, int width, int height, int speed) {
    this->bitmap = bitmap;
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    this->speed = speed;
}

BackgroundProp::~BackgroundProp() {
    if (bitmap) {
        destroy_bitmap(bitmap);
    }
}

void BackgroundProp::update() {
    move(x - speed, y);
}

void BackgroundProp::move(int x, int y) {
    this->x = x;
    this->y = y;
}

// Off-screen props are clipped by the library, so they cost only the call.
void BackgroundProp::draw() {
    if (bitmap) {
        draw_sprite(GameManager::buffer, bitmap, x, y);
    }
}

#pragma once

#include <allegro.h>

// Pictures that cover the screen (the title image, the background tiles), drawn the
// cheapest way that gives the same pixels. The library's masked drawing skips the pixels of
// its mask colour; a picture without any such pixel comes out the same from a plain copy,
// which costs a fraction of it.
class Picture {
  public:
    // True when no pixel of the picture is the mask colour of its colour depth (the screen's,
    // for a picture loaded after the mode was set). False for a null picture.
    static bool isOpaque(BITMAP* picture);

    // Draws the picture into `target` with its top-left corner at (x, y): a plain copy when
    // `opaque` (as isOpaque found it) and both have the same colour depth, masked otherwise.
    static void draw(BITMAP* target, BITMAP* picture, int x, int y, bool opaque);

  private:
    Picture() = delete;
};

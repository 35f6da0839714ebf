#pragma once
// The first start's flashing-lights warning, over the whole of the menu's canvas.

namespace kamar {

class GameObject;

// Adds the warning to `canvas` as its last child, so that it covers the menu and takes every
// press while it shows.
void build_flash_warning(GameObject& canvas);

}  // namespace kamar

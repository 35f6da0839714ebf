// The main menu scene. For now it shows where the menu will be; its behaviours come next.
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "scenes/scenes.h"
#include "scenes/ui_builders.h"

namespace kamar {

void build_scene_menu_utama(Scene& scene) {
    GameObject& canvas = make_canvas(scene, "Canvas");
    Image& backdrop = make_image(canvas, "bg_menu", {0.10f, 0.08f, 0.12f, 1}, {0.5f, 0.5f}, {0, 0});
    rect_of(backdrop.game_object()).stretch();
    Label& title = make_label(canvas, "Text_judul", "KAMAR", 120, {0.5f, 0.5f}, {1400, 180}, {0, 200});
    title.set_color({0.98f, 0.86f, 0.62f, 1});
    title.bold = true;
    make_label(canvas, "Text_menu", "Main menu", 48, {0.5f, 0.5f}, {1400, 80}, {0, 0});
}

}  // namespace kamar

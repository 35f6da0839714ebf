#pragma once
// What lies behind the main menu's buttons: a shelf against a wall in a dim room, lit by one
// warm lamp, with the two stuffed toys on it before the story was finished and the framed photo
// after it, and the camera that looks at it.
namespace kamar {

class Camera;
class GameObject;
class Scene;
class SceneContent;

struct MenuScenery {
    Camera* camera = nullptr;
    GameObject* rak_menu = nullptr;  // the shelf
    GameObject* boneka_kelinci = nullptr;
    GameObject* boneka_beruang = nullptr;
    GameObject* plane_isinya_foto = nullptr;  // the photo, cycling through the pictures
};

// The camera looks along +z onto the shelf; where it stands follows the window (the scene sets
// up MenuCameraFraming once the buttons are there).
MenuScenery build_menu_scenery(Scene& scene, SceneContent& content);

}  // namespace kamar

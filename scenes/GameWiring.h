#pragma once
// The game scene's parts, as its builders return them, and the wiring that hands each script
// the parts it reaches. The scene builds every part; a test may build some of them itself and
// wire them with the same operations, so the wiring exists once.
#include <vector>

#include "scenes/DialogBox.h"
#include "scenes/EndingScreens.h"
#include "scenes/GameCanvas.h"
#include "scenes/GameStage.h"
#include "scenes/HistoryPanel.h"
#include "scenes/PauseMenu.h"
#include "scenes/PlayerRigs.h"
#include "scenes/QuizPanel.h"
#include "scenes/TouchControls.h"
#include "scenes/Daddy.h"
#include "scenes/Room.h"

namespace kamar {

class DialogHistory;
class SceneContent;
class OptionSettings;
class sc_gerakan_ayah;
class sc_isi_dialognya;
class sc_script_utama;
class sc_skenario;
class setting_player;

struct GameParts {
    // The scripts, each on its own object (Daddy's on him).
    sc_script_utama* utama = nullptr;
    sc_isi_dialognya* isi = nullptr;
    sc_skenario* skenario = nullptr;
    setting_player* settings = nullptr;
    OptionSettings* pengaturan = nullptr;  // the player's saved volumes on the story's mix
    sc_gerakan_ayah* ayah = nullptr;
    sc_matiin_lampu_baked* baked = nullptr;
    DialogHistory* riwayat = nullptr;  // every line said, for the player to read again

    Room room;
    Daddy daddy;
    WalkingPoints walk;
    PlayerRigs rigs;
    InteractionRay ray;
    CutsceneCamera cutscene;
    VideoScreen screen;
    GameSounds sounds;

    GameCanvas canvas;
    InteractionHud hud;
    TouchControls touch;
    DialogBox dialog;
    QuizPanel quiz;
    EndingScreens ending;
    LoadingBar bar;
    PauseMenu pause;
    HistoryPanel history;
};

// The main script: the dialog box, the quiz, the ending, the story's sounds, the scripts it
// drives; and the buttons of the dialog box, the quiz and the ending.
void wire_main_script(GameParts& parts, SceneContent& content);
// The dialog history: its panel, its buttons, the pause it opens under, the lines it is told;
// hidden, and its words in the saved language, before the scene goes live.
void wire_dialog_history(GameParts& parts);
// The dialog box and the subtitles at the player's text size.
void size_dialog_text(GameParts& parts);
// The dialog script: the music, the laughs and the scripts each line acts on.
void wire_dialog_script(GameParts& parts, SceneContent& content);
// The interaction ray: what it shows, what it may comment on, what it starts.
void wire_interaction_ray(GameParts& parts);
// The stick and the look area to the touch input; run, interact and pause.
void wire_touch_controls(GameParts& parts);
// The device set-up and the pause menu: the rigs, the controls and panels it shows and hides.
void wire_device_setup(GameParts& parts, SceneContent& content);
// Where the ending video's screen puts the subtitles.
void wire_video_screen(GameParts& parts);
// Nothing of the thumbs' controls over the flash, the video, the black panels and the messages;
// nor pause and history over the flash and the video; nor anything of the play view (`view`)
// under the pause, the settings and the history, which cover it.
void make_touch_controls_give_way(GameParts& parts, GameObject& view);
// Daddy's walk: his points, his faces, the lamp he lights and the switch's sound.
void wire_daddy(GameParts& parts, SceneContent& content);
// The scenario's events: Daddy, the bomb light, the door and the white flash.
void wire_scenario(GameParts& parts);
// The cutscene camera: the three cameras, Daddy's face and knees, the stop's sound.
void wire_cutscene(GameParts& parts, SceneContent& content);

// Daddy's head aims, one a target: 0 and 1 the girl (the camera of the rig she plays with), 2
// the door, 3 the window.
void aim_daddys_head(GameParts& parts, GameObject& girl);

}  // namespace kamar

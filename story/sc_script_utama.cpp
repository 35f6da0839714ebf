/*
 * Drives the story from one frame to the next: it types dialog lines, runs the sound quiz, sets
 * off the attacks and plays the ending. update types, reads the desktop's input and starts the
 * closing messages, while timed steps run as sequences beside it. Control moves in a loop: the
 * last line of a dialog runs its after steps, one of which may ask a question, and the answer
 * opens the next dialog. sc_Isi_Dialognya holds the position in the story, and flags such as
 * ada_dialog, ada_soal and sekali_tekan_space decide which input counts at a given moment.
 */
#include "story/sc_script_utama.h"

#include "common/KeyBindings.h"
#include "common/KeyHints.h"
#include "common/PadControls.h"
#include "common/SavedSettings.h"
#include "frontend/PadHints.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SavedStore.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/Layers.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/video/VideoPlayer.h"
#include "story/sc_raycast.h"
#include "staging/sc_gerakan_ayah.h"
#include "staging/sc_gerakan_camera_cutscene.h"
#include "staging/sc_skenario.h"
#include "story/DialogHistory.h"
#include "story/TypingPace.h"
#include "story/sc_isi_dialognya.h"
#include "story/StoryTexts.h"

namespace kamar {

namespace {

constexpr Color kPutih{1, 1, 1, 1};
constexpr Color kKuning{255 / 255.0f, 240 / 255.0f, 70 / 255.0f, 1};  // the child's lines
// Compared with the untranslated speaker key, colon included, so it has to match the name in the
// dialog data exactly.
constexpr const char* kAnak = "Saya:";
// Index 0 is A, 1 is B, 2 is C. pad::kAnswers, the label arrays and the kHuruf letters are read
// with the same index, so their orders have to agree.
constexpr const hints::HintedAction* kTombolPilihan[3] = {&hints::kAnswerA, &hints::kAnswerB, &hints::kAnswerC};

// The text for a language the table is known to have (quiz labels, headline).
std::string teks_untuk(const Localized& t, int b) {
    const std::string* s = t.pick(b);
    return s ? *s : std::string();
}

// Removes every occurrence of petunjuk, which is how an answer label is turned back into the bare
// answer: "[A] rain" without "[A] " is "rain".
std::string tanpa(std::string text, std::string_view petunjuk) {
    // An empty petunjuk would be found at every position and erase nothing, so the loop below
    // would never end.
    if (petunjuk.empty()) return text;
    for (size_t at = text.find(petunjuk); at != std::string::npos; at = text.find(petunjuk, at))
        text.erase(at, petunjuk.size());
    return text;
}

}  // namespace

// Has to be set before start, which already reads the date from teks_.
void sc_script_utama::awake() { teks_ = &StoryTexts::shared(engine()); }

// Read from the store on each call, so a changed language applies from the next text that is set.
// Language 0 gets no subtitles in the ending video.
int sc_script_utama::bahasa() const { return store().get_int(saved::id_bahasa); }

void sc_script_utama::start() {
    // With a time scale of 0 left over from before, tekan_next would ignore the player and the
    // pad's buttons would do nothing.
    engine().set_time_scale(1.0f);
    Panel_game_over_pesan->set_active(false);
    Panel_dialog->set_active(false);
    layar_video->set_active(false);
    Panel_pilihan_jawaban->set_active(false);
    Image_border_text->set_active(false);
    text_quote->set_text("");
    text_back_to_menu->set_active(false);
    Button_back_to_menu->set_active(false);
    // update starts the closing messages whenever this flag is true, so it stays down until
    // proses_ending raises it.
    ada_text_pesan_game_over = false;
    id_pesan_game_over = 0;
    if (const std::string* tanggal = teks_->presenter.date.pick(bahasa())) Text_panel_hitam->set_text(*tanggal);

    // id_perangkat picks the controls for the rest of the script: 0 uses the touch buttons, 1 the
    // on-screen texts and keys. It is checked in the next control, the click sound and the way
    // back to the menu.
    const DeviceKind perangkat = engine().device_kind();
    if (perangkat == DeviceKind::Handheld) {
        cameranya = camera_HP;
        id_perangkat = 0;
        panel_putih->set_active(false);
        // The keyboard hints never show on touch devices, nor take presses or the focus: the
        // answer buttons do.
        for (Label* petunjuk : {Text_pilihan_A, Text_pilihan_B, Text_pilihan_C, Text_replay}) {
            petunjuk->transform().set_local_scale(Vec3(0.0f));
            petunjuk->raycast_target = false;
            if (Button* b = petunjuk->game_object().get<Button>()) b->interactable = false;
        }
        tombol2x_jawab->set_active(true);
    }
    if (perangkat == DeviceKind::Desktop) {
        cameranya = camera_PC;
        id_perangkat = 1;
        tombol2x_jawab->set_active(false);
    }
}

// Typing comes before input, so a press in the same frame sees how far the line has got. The last
// check hands over to a sequence that lowers the flag itself, which gives one sequence per
// message.
void sc_script_utama::update() {
    ketik();
    // The quiz's hints name the pad's buttons or the keys, whichever the player used last; put
    // right before the keys are read, so an answer takes its hint off the text the panel shows.
    const bool pakai_pad = engine().input().control_scheme() == Input::kGamepad;
    if (pakai_pad != petunjuk_pad_) {
        petunjuk_pad_ = pakai_pad;
        if (Panel_pilihan_jawaban->active_self()) isi_label_soal(id_soal);
    }
    if (engine().device_kind() == DeviceKind::Desktop) tombol_desktop();
    if (ada_text_pesan_game_over) start_sequence(proses_ganti_text_pesan_game_over());
}

// ---------------------------------------------------------------- dialog presenter

void sc_script_utama::ketik() {
    if (!sedang_mengetik()) return;
    const TypingPace pace(saved::option(store(), saved::text_speed));
    const int letters = pace.letters_due(timer, time().delta_time, time_perkata, baris_.length() - jumlah_kata);
    if (letters > 0) tampilkan_sampai(jumlah_kata + letters);
}

// An empty line never counts as typing, which is why isi_dialognya has to bring up the next
// control for it separately.
bool sc_script_utama::sedang_mengetik() const { return ada_dialog && jumlah_kata < baris_.length(); }

// Both callers get here only while sedang_mengetik holds, so a line reaches its full length once
// and the sequence for the next control starts once per line.
void sc_script_utama::tampilkan_sampai(int units) {
    jumlah_kata = units;
    Text_dialognya->set_text(std::string(baris_.shown(jumlah_kata)));
    if (jumlah_kata == baris_.length() && durasi_muncul_tombol_next > 0.0f)
        start_sequence(proses_kemunculan_button_next());
}

void sc_script_utama::tekan_next() {
    // The pause is checked here as well as in tombol_desktop, because a tap on the dialog box
    // doesn't come through there.
    if (!ada_dialog || time().time_scale == 0.0f) return;
    // A press while the line types shows it whole; the next control still comes after its delay.
    if (sedang_mengetik()) {
        tampilkan_sampai(baris_.length());
        return;
    }
    lanjut_kalau_siap();
}

// Goes on only once the next control has come up. On touch the visible button is the gate;
// elsewhere it is sekali_tekan_space, which isi_dialognya sets and proses_kemunculan_button_next
// clears. Setting it again before moving on makes a held key advance one line per control, not one
// per frame.
void sc_script_utama::lanjut_kalau_siap() {
    if (!ada_dialog) return;
    if (id_perangkat == 0) {
        if (Button_next_dialog->active_self()) fungsi_button_next_dialog();
    } else if (!sekali_tekan_space) {
        sekali_tekan_space = true;
        fungsi_button_next_dialog();
    }
}

void sc_script_utama::tombol_desktop() {
    Input& in = engine().input();
    // The keys the player bound (see common/KeyBindings.h). A key the settings are waiting for,
    // or one a menu took, does nothing here.
    if (in.keys_captured()) return;
    auto held = [&](const hints::HintedAction& a) { return bindings::held(in, a); };
    // The next line's key belongs to the dialog while one is open: the press that closes it is
    // no jump (they share Space). The pad's next button is its talk button too: the press that
    // closes a dialog talks to no one.
    const int next_key = bindings::scancode(in, hints::kNext);
    const bool next = in.scancode(next_key);
    if (next && ada_dialog) in.claim_scancode(next_key);
    // While the game stands still (the pause panel, a panel over the story) the pad's buttons
    // are the panel's: they press its buttons and go back, and leave the story alone.
    auto tombol_pad = [&](PadButton b) { return time().time_scale > 0 && in.pad_pressed(b); };
    const bool pad_next = ada_dialog && tombol_pad(pad::kNext);
    if (pad_next) in.claim_pad(pad::kNext);
    // Nothing moves the story on behind the pause panel.
    if (time().time_scale != 0.0f) {
        // A press of the next key, a click or the pad's next is the player's next; the key held
        // walks on line by line.
        if (in.scancode_down(next_key) || in.mouse_button_down(0) || pad_next) tekan_next();
        else if (next) lanjut_kalau_siap();
    }
    // Held keys: the first that acts clears ada_soal, so one answer per question.
    for (int c = 0; c < 3; ++c)
        if (held(*kTombolPilihan[c]) || tombol_pad(pad::kAnswers[c])) jawab_pilihan(c);
    // May be held down: fungsi_tombol_repeat ignores the call while a sound runs or no question is
    // open, so the sounds don't pile up.
    if (held(hints::kRepeat) || tombol_pad(pad::kRepeat)) fungsi_tombol_repeat();
    const bool pad_menu = game_over && tombol_pad(pad::kBackToMenu);
    if (pad_menu) in.claim_pad(pad::kBackToMenu);
    // The call clears game_over, so a key that stays down starts the return to the menu once.
    if ((held(hints::kBackToMenu) || pad_menu) && game_over) fungsi_tombol_balik_ke_main_menu_game_over();
}

void sc_script_utama::munculkan_dialognya() {
    Panel_dialog->set_active(true);
    isi_dialognya();
}

// Loads the line at the current position and starts typing it. The next control is hidden and its
// latch set first, so a press can't skip the new line before its own control has come up.
void sc_script_utama::isi_dialognya() {
    Text_dialognya->set_text("");
    sekali_tekan_space = true;
    Button_next_dialog->set_active(false);
    Text_next_dialog->game_object().set_active(false);
    sc_Isi_Dialognya->isi_dialog();
    if (riwayat) riwayat->tambah(sc_Isi_Dialognya->nama_orang, sc_Isi_Dialognya->dialognya);
    // The raw speaker key goes up first; ketik_per_kata replaces it if the table has a name in the
    // saved language, so an unlisted speaker still shows something.
    Text_nama_orang->set_text(sc_Isi_Dialognya->nama_orang);
    ada_dialog = true;
    ketik_per_kata(sc_Isi_Dialognya->dialognya, durasi_perkata);
    // A line with nothing to type would never bring up the next control and hold the story.
    if (baris_.length() == 0 && durasi_muncul_tombol_next > 0.0f) start_sequence(proses_kemunculan_button_next());
    sc_Isi_Dialognya->line_shown();
}

void sc_script_utama::ketik_per_kata(const std::string& textnya, float durasi_perkatanya) {
    Text_dialognya->set_color(kPutih);
    Text_nama_orang->set_color(kPutih);
    const std::string& kunci = sc_Isi_Dialognya->nama_orang;
    if (const Localized* nama = teks_->speaker(kunci))
        if (const std::string* label = nama->pick(bahasa())) Text_nama_orang->set_text(*label);
    // Tests the key and not the translated label, so the child's colour is the same in every
    // language.
    if (kunci == kAnak) {
        Text_dialognya->set_color(kKuning);
        Text_nama_orang->set_color(kKuning);
    }
    textToWrite = textnya;
    baris_ = TypedLine(textToWrite);
    time_perkata = durasi_perkatanya;
    // Counting from 0 again is what makes sedang_mengetik true for a line with text, and ketik
    // then picks it up on the next update.
    jumlah_kata = 0;
}

// Waits out the delay after a full line, then opens the gate that lanjut_kalau_siap checks: the
// button on touch, the text plus the cleared latch on desktop. Presses during the delay have no
// effect.
Sequence sc_script_utama::proses_kemunculan_button_next() {
    co_await wait(durasi_muncul_tombol_next);
    if (id_perangkat == 0) {
        Button_next_dialog->set_active(true);
    } else if (id_perangkat == 1) {
        Text_next_dialog->game_object().set_active(true);
        sekali_tekan_space = false;
    }
}

void sc_script_utama::fungsi_button_next_dialog() {
    // Taken before go_to moves the position, because it must describe the line the player has just
    // finished.
    const bool akhir = sc_Isi_Dialognya->akhir_dialog;
    sc_Isi_Dialognya->go_to(sc_Isi_Dialognya->id_dialog, sc_Isi_Dialognya->dialog_ke + 1);
    if (!akhir) {
        isi_dialognya();
    } else {
        // The last row is looked up with aku_jawab_benar too, so what follows a dialog can depend
        // on the quiz answer. go_to above changed only the line, not the dialog, so id_dialog
        // still names the one being closed.
        if (const DialogRow* terakhir = teks_->last_row(sc_Isi_Dialognya->id_dialog, aku_jawab_benar))
            for (const AfterDialog& a : terakhir->after) after_dialog(a);
        // Must come before hilangkan_kena_tag, which leaves the interact display alone while a
        // dialog is open.
        hilangkan_dialognya();
        sc_Raycast->bisa_gerakan_player(true);
        sc_Raycast->hilangkan_kena_tag();
    }
    if (id_perangkat == 0) {
        audio_ss_suara_efek_singkat->play_one_shot(suara_klik);
        Button_next_dialog->set_active(false);
    } else if (id_perangkat == 1) {
        audio_ss_suara_efek_singkat->play_one_shot(suara_klik);
        Text_next_dialog->game_object().set_active(false);
    }
}

// Starts one step without waiting for it: sequences and delayed calls run on side by side, and the
// caller goes straight to the next step and then closes the dialog.
void sc_script_utama::after_dialog(const AfterDialog& a) {
    using K = AfterDialog::Kind;
    switch (a.kind) {
        case K::Scenario: start_sequence(sc_Skenario->proses_skenarionya(a.n)); break;
        case K::CurtainLater: invoke(&sc_script_utama::invoke_bisa_interak_tirai, a.seconds); break;
        case K::Quiz: mulai_soal(a.n); break;
        case K::PlayerCamera:
            start_sequence(sc_Gerakan_Camera_Cutscene->proses_kembali_ke_camera_player());
            sc_Raycast->bisa_gerakan_player(true);
            break;
        case K::FirstBomb: start_sequence(proses_bom_muncul_1()); break;
    }
}

// Closes only the panel and the flag. Movement and the interact display are given back by the
// callers.
void sc_script_utama::hilangkan_dialognya() {
    Panel_dialog->set_active(false);
    ada_dialog = false;
}

// ---------------------------------------------------------------- quiz

void sc_script_utama::mulai_soal(int n) {
    mengulang_pertanyaan = false;
    lg_ada_pertanyaan = true;
    id_soal = n;
    ayah_mengeluarkan_suara(n);
}

// One sound at a time. If question 2 is asked while the sound of question 1 still runs, this
// returns with ada_soal false; when sequence 1 ends it finds id_soal 2 instead of 1 and calls here
// again.
void sc_script_utama::ayah_mengeluarkan_suara(int id) {
    if (sekali_ayah_keluarin_suara) return;
    sekali_ayah_keluarin_suara = true;
    ada_soal = true;
    start_sequence(proses_mengeluarkan_suara(id));
}

// Fills both sets of labels. Desktop labels carry the key hint around the choice, touch buttons
// the bare choice, so fungsi_tombol_jawab can take a button's text as it is. A question outside 1
// to 5 or a language outside 0 to 2 leaves the labels unchanged.
void sc_script_utama::isi_label_soal(int id) {
    const int b = bahasa();
    if (id < 1 || id > 5 || b < 0 || b > 2) return;
    const QuizTexts& q = teks_->quiz;
    const auto& pilihan = q.choices[size_t(id - 1)];
    Text_pertanyaan->set_text(teks_untuk(q.question, b));
    Text_replay->set_text(PadHints::shared().fill(engine().input(), store(), teks_untuk(q.repeat_hint, b), hints::kRepeat));
    Label* desktop[3] = {Text_pilihan_A, Text_pilihan_B, Text_pilihan_C};
    Label* tombol[3] = {Text_button_pilihan_A, Text_button_pilihan_B, Text_button_pilihan_C};
    for (size_t c = 0; c < 3; ++c) {
        const auto [sebelum, sesudah] = petunjuk_pilihan(int(c), b);
        desktop[c]->set_text(sebelum + teks_untuk(pilihan[c], b) + sesudah);
    }
    for (size_t c = 0; c < 3; ++c) tombol[c]->set_text(teks_untuk(pilihan[c], b));
    Text_button_repeat->set_text(teks_untuk(q.repeat_button, b));
}

Sequence sc_script_utama::proses_mengeluarkan_suara(int id) {
    Animator* anim = sc_Gerakan_Ayah->anim_cc_ayah;
    auto gerakan = [anim](int aksi2) {
        anim->set_integer("aksi", 6);
        anim->set_integer("aksi2", aksi2);
    };
    // Comes before the first wait because desktop keys can answer as soon as ada_soal is true,
    // before the panel shows, and the answer text is read from these labels.
    isi_label_soal(id);
    co_await wait(0.5f);
    switch (id) {
        case 1:
        case 2:
        case 3:
            audio_ss_tebak_suara->play_one_shot(id == 1 ? clip_suara_tebak_1 : id == 2 ? clip_suara_tebak_2 : clip_suara_tebak_3);
            sc_Gerakan_Ayah->ganti_material(2);
            gerakan(id);
            co_await wait(5.0f);
            break;
        case 4:
            audio_ss_tebak_suara->play_one_shot(suara_pesawat);
            sc_Gerakan_Ayah->ganti_material(2);
            gerakan(4);
            co_await wait(0.75f);
            gerakan(5);
            co_await wait(0.25f);
            co_await wait(5.0f);
            break;
        case 5:
            audio_ss_tebak_suara->play_one_shot(suara_bom);
            gerakan(6);
            co_await wait(1.5f);
            sc_Gerakan_Ayah->ganti_material(2);
            co_await wait(0.25f);
            gerakan(7);
            co_await wait(0.25f);
            co_await wait(5.0f);
            break;
        default: co_await wait(5.0f); break;
    }
    // A question answered early (desktop keys) or already followed by the next one keeps the
    // panel down: it would otherwise stay up through the reaction dialog and beyond.
    if (!mengulang_pertanyaan && ada_soal && id_soal == id) Panel_pilihan_jawaban->set_active(true);
    co_await wait(0.5f);
    sc_Gerakan_Ayah->ganti_material(1);
    gerakan(0);
    // Released before the check below; with the lock still on, ayah_mengeluarkan_suara would
    // return at once and the waiting question would not start.
    sekali_ayah_keluarin_suara = false;
    // A question asked while this sound was still running could not start its own: start it now,
    // or it would wait for ever with no sound, no panel and no answer accepted.
    if (lg_ada_pertanyaan && !ada_soal && id_soal != id) ayah_mengeluarkan_suara(id_soal);
}

void sc_script_utama::fungsi_tombol_repeat() {
    // Tested before mengulang_pertanyaan is set. A repeat let through during the first sound would
    // set the flag and keep proses_mengeluarkan_suara from ever showing the panel.
    if (sekali_ayah_keluarin_suara || !lg_ada_pertanyaan) return;
    mengulang_pertanyaan = true;
    ayah_mengeluarkan_suara(id_soal);
}

// The touch answer, with id 1 to 3 for A to C. Questions 4 and 5 have no right answer to judge, so
// the story moves to the following dialog here and ini_jawabanku only opens it.
void sc_script_utama::fungsi_tombol_jawab(int id) {
    ada_soal = false;
    lg_ada_pertanyaan = false;
    if (id >= 1 && id <= 3) {
        static constexpr const char* kHuruf[3] = {"A", "B", "C"};
        Label* tombol[3] = {Text_button_pilihan_A, Text_button_pilihan_B, Text_button_pilihan_C};
        jawabanku = kHuruf[id - 1];
        sc_Isi_Dialognya->jawabanku = tombol[id - 1]->text();
    }
    if (id_soal >= 4) {
        sc_Isi_Dialognya->go_to(sc_Isi_Dialognya->id_dialog + 1);
    }
    ini_jawabanku();
}

// Fills in the key's name first and splits at the choice slot afterwards, so the name ends up in
// the part before or after. Without a slot the whole hint goes before the choice.
std::pair<std::string, std::string> sc_script_utama::petunjuk_pilihan(int c, int b) const {
    const std::string hint =
        PadHints::shared().fill(engine().input(), store(), teks_untuk(teks_->quiz.choice_hint, b), *kTombolPilihan[c]);
    const size_t at = hint.find(kChoiceSlot);
    if (at == std::string::npos) return {hint, ""};
    return {hint.substr(0, at), hint.substr(at + kChoiceSlot.size())};
}

void sc_script_utama::jawab_pilihan(int c) {
    static constexpr const char* kHuruf[3] = {"A", "B", "C"};
    Label* pilihan[3] = {Text_pilihan_A, Text_pilihan_B, Text_pilihan_C};
    if (ada_soal && c >= 0 && c < 3) jawab_dengan_tombol(pilihan[c], c, kHuruf[c]);
}

// Strips the hint from the label to get the answer's text. That works only while the label was
// filled with the same hint, so a change of input device has to refill the labels before the keys
// are read.
void sc_script_utama::jawab_dengan_tombol(Label* pilihan, int c, const char* huruf) {
    const auto [sebelum, sesudah] = petunjuk_pilihan(c, bahasa());
    const std::string jawaban = tanpa(tanpa(pilihan->text(), sebelum), sesudah);
    // Questions 1 to 3 are judged by letter in ini_jawabanku; later ones skip that and open the
    // next dialog directly.
    if (id_soal <= 3) {
        ada_soal = false;
        lg_ada_pertanyaan = false;
        jawabanku = huruf;
        sc_Isi_Dialognya->jawabanku = jawaban;
        ini_jawabanku();
    } else {
        sc_Isi_Dialognya->jawabanku = jawaban;
        sc_Isi_Dialognya->go_to(sc_Isi_Dialognya->id_dialog + 1);
        ada_soal = false;
        lg_ada_pertanyaan = false;
        Panel_pilihan_jawaban->set_active(false);
        munculkan_dialognya();
    }
}

// Judges questions 1 to 3 and opens the reaction: answering C to question 1 sets aku_jawab_benar
// and opens dialog 3, while A opens the same dialog with the flag false. For later questions the
// flag keeps its value and the dialog chosen by the caller is shown.
void sc_script_utama::ini_jawabanku() {
    auto buka = [this](int dialog) { sc_Isi_Dialognya->go_to(dialog); };
    switch (id_soal) {
        case 1:
            aku_jawab_benar = jawabanku == "C";
            buka(3);
            log(std::string("aku jawab benar:") + (aku_jawab_benar ? "True" : "False"));
            break;
        case 2:
            aku_jawab_benar = jawabanku == "A";
            buka(4);
            break;
        case 3:
            aku_jawab_benar = jawabanku == "B";
            buka(5);
            break;
        default: break;
    }
    Panel_pilihan_jawaban->set_active(false);
    munculkan_dialognya();
    // Cleared so that the letter can't carry over into the next question.
    jawabanku.clear();
}

// ---------------------------------------------------------------- attacks, ending, game over

Sequence sc_script_utama::proses_kamera_bergetar() {
    camera_cutscene->set_active(true);
    co_await wait(0.1f);
    sc_Gerakan_Camera_Cutscene->kamera_bergetar();
}

// Makes the curtain object usable again: the ray's one-use latch is cleared and the object gets
// the dialog tag. If the scene has no such object, only the latch changes.
void sc_script_utama::invoke_bisa_interak_tirai() {
    sc_Raycast->sekali_aksi = false;
    if (GameObject* tirai = scene().find("Cube_pemuncul_ayah")) tirai->set_tag("dialog");
}

void sc_script_utama::invoke_bisa_interak_ayah() {
    sc_Raycast->sekali_aksi = false;
    if (GameObject* ayah = scene().find("ayah")) ayah->set_tag("dialog");
}

// The head turns at once, the blast follows after 5.5 seconds, and the father can be talked to 18
// seconds later, 23.5 seconds from the start.
Sequence sc_script_utama::proses_bom_muncul_1() {
    sc_Gerakan_Ayah->ganti_arah_kepala(3, 1);
    co_await wait(5.5f);
    audio_ss_suara_efek_singkat->play_one_shot(suara_serangan_1);
    sc_Skenario->cahaya_bom_muncul(1);
    co_await wait(18.0f);
    invoke_bisa_interak_ayah();
}

// Timed from the blast: the dialog closes at 7 seconds, the crosshair goes at 24.5 and the ending
// starts at 26.
Sequence sc_script_utama::proses_bom_muncul_2() {
    audio_ss_suara_efek_singkat->play_one_shot(suara_serangan_2);
    sc_Skenario->cahaya_bom_muncul(2);
    co_await wait(7.0f);
    // The clock closes this dialog, not the player, so fungsi_button_next_dialog doesn't run and
    // the movement and display it would restore are restored here.
    hilangkan_dialognya();
    sc_Raycast->bisa_gerakan_player(true);
    sc_Raycast->hilangkan_kena_tag();
    co_await wait(17.5f);
    // Scaled to nothing as well as hidden, since activating the crosshair again would then still
    // show nothing.
    crosshair->transform().set_local_scale(Vec3(0.0f));
    sc_Raycast->hilangkan_crosshair();
    co_await wait(1.5f);
    start_sequence(proses_ending());
}

void sc_script_utama::bom_muncul_2() { start_sequence(proses_bom_muncul_2()); }

// Leads from the game to the closing messages: the video starts after 1 second and plays for 22,
// then the music and the black panel come in, and 1.5 seconds later the flag lets update start the
// first message.
Sequence sc_script_utama::proses_ending() {
    // On a device that is neither handheld nor desktop no player camera was chosen.
    if (cameranya) cameranya->set_culling_mask(layer_bit(kWaterLayer));
    co_await wait(1.0f);
    panel_putih->set_active(false);
    layar_video->set_active(true);
    videoPlayer->play();
    if (bahasa() != 0)
        start_sequence(isi_text_terjemahan_video());
    else
        Image_border_text->set_active(false);
    co_await wait(22.0f);
    sc_Isi_Dialognya->mainkan_musik_game_over();
    panel_hitam->set_active(true);
    co_await wait(1.5f);
    ada_text_pesan_game_over = true;
    Panel_game_over_pesan->set_active(true);
    anim_cc_Text_pesan_game_over->set_integer("aksi", 1);
}

// Runs beside the video, one subtitle per step. A step with no text in the saved language leaves
// the previous one standing for its time; a step with no duration is the last, and its text stays.
Sequence sc_script_utama::isi_text_terjemahan_video() {
    const auto& langkah = teks_->ending.subtitles;
    for (size_t i = 0; i < langkah.size(); ++i) {
        if (i == 0) Image_border_text->set_active(true);
        if (const std::string* t = langkah[i].text.pick(bahasa())) text_terjemahan_video->set_text(*t);
        if (!langkah[i].shown) break;
        co_await wait(*langkah[i].shown);
    }
}

Sequence sc_script_utama::proses_ganti_text_pesan_game_over() {
    // Lowered first, or update would start another sequence on every frame of the 10 second wait.
    ada_text_pesan_game_over = false;
    isi_text_pesan_game_over();
    // Messages 0 to 3 take 10 seconds each, so the headline, number 4, comes after 40. The flag
    // isn't raised again here, which ends the cycle.
    if (id_pesan_game_over == 4) {
        Panel_game_over_pesan->set_active(false);
        panel_hitam->set_active(true);
        anim_cc_panel_hitam->set_integer("aksi", 2);
        co_await wait(4.0f);
        if (engine().device_kind() == DeviceKind::Handheld)
            Button_back_to_menu->set_active(true);
        else
            text_back_to_menu->set_active(true);
        // Set only now, together with the visible control, so the desktop's key for the menu does
        // nothing before that.
        game_over = true;
        co_return;
    }
    co_await wait(10.0f);
    ada_text_pesan_game_over = true;
    id_pesan_game_over += 1;
}

void sc_script_utama::isi_text_pesan_game_over() {
    const EndingTexts& akhir = teks_->ending;
    if (id_pesan_game_over >= 0 && id_pesan_game_over <= 3) {
        if (const std::string* t = akhir.messages[size_t(id_pesan_game_over)].pick(bahasa()))
            Text_pesan_game_over->set_text(*t);
        text_quote->set_text("");
    } else if (id_pesan_game_over == 4) {
        Text_game_over->set_text(teks_untuk(akhir.headline, bahasa()));
        text_quote->set_text("");
        // Saved as soon as the headline is set, so a player who quits without going back to the
        // menu still has the ending recorded.
        store().set_int(saved::sudah_tamat, 1);
    }
}

void sc_script_utama::fungsi_tombol_balik_ke_main_menu_game_over() {
    if (id_perangkat != 0)
        text_back_to_menu->set_active(false);
    else
        Button_back_to_menu->set_active(false);
    // Also stops further presses: tombol_desktop asks for game_over before it calls this.
    game_over = false;
    start_sequence(proses_menuju_main_menu());
}

Sequence sc_script_utama::proses_menuju_main_menu() {
    // Asks for the music to fade and leaves it 3 seconds before the scene is replaced.
    sc_Isi_Dialognya->fade_out_musik = true;
    co_await wait(3.0f);
    engine().load_scene("scene_menu_utama");
}

}  // namespace kamar

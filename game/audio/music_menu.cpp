/*
 * Keeps one music player alive across scenes and switches it on scene changes. Awake starts the
 * music and subscribes to the scene signal, and OnSceneChanged then stops or restarts it by scene
 * name.
 */
#include "game/audio/music_menu.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/single_instance.h"

#include <algorithm>

namespace vantorra {

bool MusicMenu::AudioBegin = false;

namespace {
vt::SingleInstance<MusicMenu> kept;
}

void MusicMenu::Fields(vt::FieldVisitor& f) {
    f("gamePlayScenes", gamePlayScenes);
}

vt::AudioSource* MusicMenu::source() const {
    return gameObject().GetComponent<vt::AudioSource>();
}

void MusicMenu::Awake() {
    // A later copy leaves here, before it can start music or subscribe.
    if (!kept.keepFirstForRun(*this)) return;
    if (!AudioBegin) {
        if (vt::AudioSource* music = source()) music->Play();
        AudioBegin = true;
    }
    if (vt::SceneManager* scenes = vt::SceneManager::Current())
        sceneChange_ =
            scenes->activeSceneChanged.connect([this](vt::Scene, vt::Scene next) { OnSceneChanged(next); });
}

void MusicMenu::OnDestroy() {
    kept.release(*this);
    // The handler captures a raw this, so it must not outlive the component.
    sceneChange_.disconnect();
}

void MusicMenu::OnSceneChanged(const vt::Scene& scene) {
    vt::AudioSource* music = source();
    if (std::find(gamePlayScenes.begin(), gamePlayScenes.end(), scene.name) != gamePlayScenes.end()) {
        if (music) music->Stop();
        AudioBegin = false;
    } else if (music && !music->isPlaying()) {
        music->Play();
        AudioBegin = true;
    }
}

VT_REGISTER_COMPONENT(MusicMenu)

} // namespace vantorra

// The picture of a show, loaded by the format its path names and made its texture, and the
// messages a show gives when it cannot go on.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "display/texture_builder.h"

// Loads the picture (LoadPicture) and builds its texture, or gives why not: the refusal's texts
// (the loader's own message, if it has one, then the show's message for that kind of picture),
// or the message for too little memory. The picture is freed as soon as the texture holds it,
// since nothing reads it again.
//
// The load runs on a thread of its own, so that the GL start-up (the driver's loading, the
// display's set-up) runs meanwhile on the caller's thread; Finish then waits for it. Its texts
// are kept and shown by Finish on the caller's thread, in order, since boxes and translations
// belong there. A picture whose decoder would hold much more than the picture beside the
// driver's memory (a large progressive JPEG's coefficients) is loaded at once, before the GL
// start-up, and so is a path no format takes.
// Signals the caller keeps from its threads must be blocked before this is made.
class PictureLoad {
public:
    explicit PictureLoad(const char* path);
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;
    ~PictureLoad();

    // False once the load is over: it ran at once (a picture refused by its name, or one
    // loaded before the GL start-up), and Finish will not wait.
    bool Running() const { return m_thread.joinable(); }
    // True while the thread still works on the picture: what the caller does meanwhile is free.
    bool StillLoading() const { return !m_done.load(std::memory_order_acquire); }
    // Waits for the load and shows its boxes, once. True when the texture holds the picture.
    bool Finish();
    // The picture's texture, handed over once Finish has given true.
    TextureImage TakeTexture();
    // Frees the texture when nobody took it: the show could not start after all.
    void ReleaseTexture();

private:
    void Load(const char* path);

    std::vector<const char*> m_refusal;
    TextureImage m_texture;
    bool m_loaded = false;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// A message box with no owner, the system's caption and an OK button.
void ShowMessage(const char* text);

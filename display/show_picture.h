// The picture of a show, loaded by the loader its path names, and the messages a show gives
// when it cannot go on.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "display/saver_rules.h"
#include "platform/message_box.h"

// Loads the picture and builds TextureImage from it, or gives why not: the loader's own
// message, if it has one, then the show's message for that kind of picture, or the message for
// too little memory. The decoded picture is freed as soon as the texture holds it, since nothing
// reads it again.
//
// The load runs on a thread of its own, so that the GL start-up (the driver's loading, the
// display's set-up) runs meanwhile on the caller's thread; Finish then waits for it. Its boxes
// are kept and shown by Finish on the caller's thread, in order, since boxes and translations
// belong there. A picture whose decoder would hold much more than the picture beside the
// driver's memory (a large progressive JPEG's coefficients) is loaded at once, before the GL
// start-up, and so is a path no loader takes.
// Signals the caller keeps from its threads must be blocked before this is made.
class PictureLoad {
public:
    PictureLoad(PictureLoader loader, const char* path);
    PictureLoad(const PictureLoad&) = delete;
    PictureLoad& operator=(const PictureLoad&) = delete;
    ~PictureLoad();

    // False once the load is over: it ran at once (a picture refused by its name, or one
    // loaded before the GL start-up), and Finish will not wait.
    bool Running() const { return m_thread.joinable(); }
    // True while the thread still works on the picture: what the caller does meanwhile is free.
    bool StillLoading() const { return !m_done.load(std::memory_order_acquire); }
    // Waits for the load and shows its boxes, once. True when TextureImage holds the picture.
    bool Finish();

private:
    void Load(PictureLoader loader, const char* path);

    std::vector<KeptMessageBox> m_boxes;
    bool m_loaded = false;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// A message box with no owner, the system's caption and an OK button.
void ShowMessage(const char* text);

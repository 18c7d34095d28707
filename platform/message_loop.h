// The message loop of a program whose main window is up.
#pragma once

class CWnd;

// Dispatches window events until mainWindow's window has been destroyed.
void RunMessageLoop(CWnd& mainWindow);

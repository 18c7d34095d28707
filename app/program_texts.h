// The texts the program itself says on the command line and on standard error.
#pragma once

#include "platform/posix/translation.h"

// A mode that draws was asked for, and no X display accepts a connection.
inline constexpr const char* kCannotOpenDisplay = N_("ディスプレイを開けません");

// The full-screen show was asked for on a display without OpenGL.
inline constexpr const char* kNoOpenGl = N_("このディスプレイでは OpenGL を使えません");

// --help.
inline constexpr const char* kUsage = N_(
    "使い方: velmora [モード] [-image 画像]\n"
    "\n"
    "モード:\n"
    "  /c, -c                 設定ダイアログ (既定): 表示する画像を選んで保存する\n"
    "  /p ID, -p ID           X ウィンドウ ID (10 進) の中にプレビューを表示する\n"
    "  /s, -s                 保存した画像を全画面で表示する (キー、ボタン、マウスの移動で終了)\n"
    "  -root, --root          ルートウィンドウ (環境変数 XSCREENSAVER_WINDOW があればそのウィンドウ)\n"
    "                         の中に表示する\n"
    "  -window-id ID, --window-id ID\n"
    "                         X ウィンドウ ID (16 進 0x… または 10 進) の中に表示する\n"
    "  --help                 この使い方を表示する\n"
    "  --version              バージョンを表示する\n"
    "ウィンドウの中の表示は SIGTERM で終了する。モードがなく XSCREENSAVER_WINDOW があれば、\n"
    "そのウィンドウの中に表示する。\n"
    "\n"
    "オプション:\n"
    "  -image 画像, --image 画像\n"
    "                         保存した画像の代わりにこの画像 (JPEG または BMP) を表示する\n"
    "                         (/s, -root, -window-id)\n"
    "\n"
    "設定ファイル: $XDG_CONFIG_HOME/Harvessa/Velmora.ini (既定 ~/.config/Harvessa/Velmora.ini)\n"
    "\n"
    "終了ステータス:\n"
    "  0  正常に終了した (画像が保存されていない /s、ほかの /s が実行中、ウィンドウの消滅を含む)\n"
    "  1  入力で全画面の表示が終了した (/s)\n"
    "  2  実行できなかった (ディスプレイを開けない、OpenGL がない、ウィンドウ ID を読めない)\n");

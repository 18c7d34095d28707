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

// --help, after the usage above: the idle host.
inline constexpr const char* kIdleUsage = N_(
    "\n"
    "自分で表示を始める (アイドルホスト):\n"
    "  --idle [分]            操作のない時間が分 (既定 10、0.05 のような小数も可、1 日まで) 続くと\n"
    "                         /s と同じ表示を始め、表示が終わると次にまた操作のない時間を待つ。\n"
    "                         SIGTERM かセッションの終わりまで動く\n"
    "  --lock-after 分        表示が始まってから分だけ操作がなければ、表示を終えて画面をロックする\n"
    "  --lock-command コマンド\n"
    "                         ロックに /bin/sh -c で実行するコマンド (既定 loginctl lock-session)\n"
    "動画を再生するプログラムが止めている間 (org.freedesktop.ScreenSaver の Inhibit) と\n"
    "セッションがロックされている間は、表示を始めない。\n"
    "終了ステータス: 0 SIGTERM で終了した、またはすでにこの画面で動いている。2 値が正しくない、\n"
    "またはデスクトップが操作のない時間を知らせない\n");

// A value on the command line that cannot be used, and one that is missing: "velmora: --idle
// x: <text>", "velmora: --lock-after: <text>"; the usage follows.
inline constexpr const char* kBadValue = N_("正しくない値です");
inline constexpr const char* kMissingValue = N_("値がありません");

// --idle while another idle host of the user's runs on this display.
inline constexpr const char* kIdleHostRunning = N_("この画面ではすでに velmora --idle が動いています");

// --idle where neither the Wayland compositor nor the X server tells when the user is away.
inline constexpr const char* kNoIdleSource = N_("このデスクトップは操作のない時間を知らせません");

// --idle, the user away and no picture stored; said once until a picture is stored.
inline constexpr const char* kIdleNothingStored =
    N_("画像が保存されていません。velmora で画像を選んで保存するまで表示を始めません");

// --idle could not start the show or the lock command: "velmora: <text>: <the system's reason>".
inline constexpr const char* kShowNotStarted = N_("表示を始められません");
inline constexpr const char* kLockNotStarted = N_("ロックのコマンドを始められません");

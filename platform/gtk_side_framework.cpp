// The framework's calls that the GTK side makes, gathered for its entry.
#include "platform/gtk_side.h"
#include "platform/icon_pixels.h"
#include "platform/icon_resource.h"
#include "platform/native_window.h"

// The table is static because velmora_gtk_side keeps its address and Framework() reads through it
// on each later call.
const FrameworkCalls& FrameworkCallsForGtkSide() {
    // Designated initialisers must follow the order in which FrameworkCalls declares its members,
    // so a new call goes in the same place in both. One left out here would still compile, and
    // would be a null pointer when called.
    static const FrameworkCalls calls{
        .addWindow = AddWindow,
        .nativeWindowOf = NativeWindowOf,
        .getParent = GetParent,
        .getDlgItem = GetDlgItem,
        .getDlgCtrlID = GetDlgCtrlID,
        .childWindows = ChildWindows,
        .isWindow = IsWindow,
        .sendMessage = SendMessageA,
        .createFontIndirect = CreateFontIndirectA,
        .deleteObject = DeleteObject,
        .fontDescription = FontDescription,
        .brushColor = BrushColor,
        .averageCharWidth = AverageCharWidth,
        .dialogUnitsToPixels = DialogUnitsToPixels,
        .dialogLogFont = DialogLogFont,
        .dialogIconSize = DialogIconSize,
        .parseFileFilter = ParseFileFilter,
        .matchesFileFilter = MatchesFileFilter,
        .findIconGroup = FindIconGroup,
        .iconArgb = IconArgb,
    };
    return calls;
}

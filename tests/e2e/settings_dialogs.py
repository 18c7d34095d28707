"""Helpers for the settings dialog and the about box: their titles, their controls read back
through AT-SPI, the dialog-unit conversion, and the cursor shown at the pointer."""

import ctypes

import velmora_e2e
from velmora_e2e import _xfixes, _xlib, wait_until

SETTINGS_TITLE = "イメージファイルを選択してください"
ABOUT_TITLE = "バージョン情報 Velmora"
CHOOSER_TITLE = "開く"
LINK_TEXT = "https://harvessa.example/"
FONT_FAMILIES = "VL PGothic, VL Gothic, sans-serif"


def accessible_window(title, timeout=30.0):
    import pyatspi

    def window():
        for app in pyatspi.Registry.getDesktop(0):
            try:
                for found in app or []:
                    if found is not None and found.name == title:
                        return found
            except Exception:  # an application of an earlier test that has gone
                pass
        return None
    return wait_until(window, f"an accessible window titled {title!r}", timeout, interval=0.1)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def extents(node):
    """(x, y, width, height) on the screen."""
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def controls(title):
    """The window's frame and its controls: [(role name, name, (x, y, w, h))] in tree order."""
    import pyatspi
    window = accessible_window(title)
    found = []
    for node in descendants(window):
        role = node.getRole()
        if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_LABEL,
                    pyatspi.ROLE_ICON):
            found.append((node.getRoleName(), node.name, extents(node)))
    return extents(window), found


def field_text(title=SETTINGS_TITLE):
    import pyatspi
    for node in descendants(accessible_window(title)):
        if node.getRole() == pyatspi.ROLE_TEXT:
            return node.queryText().getText(0, -1)
    raise AssertionError("no text field")


def mul_div(a, b, c):
    """a × b / c rounded half away from zero."""
    return (a * b + c // 2) // c


def to_pixels(units, x, y, cx, cy):
    bx, by = units
    left, top = mul_div(x, bx, 4), mul_div(y, by, 8)
    return (left, top, mul_div(cx, bx, 4), mul_div(cy, by, 8))


def matching_base_units(client, expected, actual):
    """The base units (x, y) for which every template rectangle in `expected` (dialog units)
    converts to the `actual` rectangle (pixels, relative to the dialog), with the dialog's size
    `client` (dialog units → frame size); None when no base units fit them all."""
    for bx in range(3, 20):
        for by in range(6, 40):
            units = (bx, by)
            if to_pixels(units, 0, 0, *client[2:])[2:] != client[:2]:
                continue
            if all(to_pixels(units, *e) == a for e, a in zip(expected, actual)):
                return units
    return None


def unknown_glyphs(texts, pixel_size):
    """How many characters of the texts the dialog font cannot show."""
    import gi
    gi.require_version("Pango", "1.0")
    gi.require_version("PangoCairo", "1.0")
    from gi.repository import Pango, PangoCairo
    context = PangoCairo.FontMap.get_default().create_context()
    description = Pango.FontDescription.from_string(FONT_FAMILIES)
    description.set_absolute_size(pixel_size * Pango.SCALE)
    missing = 0
    for text in texts:
        layout = Pango.Layout.new(context)
        layout.set_font_description(description)
        layout.set_text(text, -1)
        missing += layout.get_unknown_glyphs_count()
    return missing


def cursor_image(display):
    """The cursor now shown at the pointer: (width, height, hot spot, pixels)."""
    with velmora_e2e.XConnection(display) as x:
        major, minor = ctypes.c_int(), ctypes.c_int()
        _xfixes.XFixesQueryVersion(x.handle, ctypes.byref(major), ctypes.byref(minor))
        image = _xfixes.XFixesGetCursorImage(x.handle)
        cursor = image.contents
        pixels = tuple(cursor.pixels[i] & 0xFFFFFFFF for i in range(cursor.width * cursor.height))
        shape = (cursor.width, cursor.height, cursor.xhot, cursor.yhot, pixels)
        _xlib.XFree(image)
        return shape


def center(box):
    x, y, w, h = box
    return x + w // 2, y + h // 2


def focused_text_field(title):
    """The text field that has the focus in the window with that title, or None."""
    import pyatspi
    for node in descendants(accessible_window(title)):
        if node.getRole() == pyatspi.ROLE_TEXT and node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def open_button_sensitive(title):
    """True when the file-open dialog's Open button (its first, "開く(O)") takes a press."""
    import pyatspi
    for node in descendants(accessible_window(title)):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith(title):
            return node.getState().contains(pyatspi.STATE_SENSITIVE)
    return False


def type_location(title, path, timeout=20.0):
    """Puts path into the file-open dialog's location field once it is there, and waits until
    the field holds it (typing at a busy chooser loses keys, and the field appears late) and the
    chooser has taken it, when its Open button becomes sensitive."""
    def typed():
        field = focused_text_field(title)
        if field is None:
            return False
        field.queryEditableText().setTextContents(path)
        return field.queryText().getText(0, -1) == path
    wait_until(typed, f"the location field of {title!r} taking {path!r}", timeout, interval=0.1)
    wait_until(lambda: open_button_sensitive(title), f"the chooser taking {path!r}", timeout)

#!/usr/bin/env python3
"""Prints the benchmark tables from Google Benchmark's JSON and the probe's lines, and exits
with 1 when a target is missed.

Every figure is the median of its repetitions; "spread" is the interquartile range of those
repetitions over their median, for Velmora and for what it is measured against."""
import json
import statistics
import sys
from collections import defaultdict

inprocess_path, whole_path = sys.argv[1], sys.argv[2]

PICTURES = {
    "photo-1024x768.jpg": "1024×768 JPEG",
    "photo-1024x768-progressive.jpg": "1024×768 progressive JPEG",
    "photo-1920x1080.jpg": "1920×1080 JPEG",
    "photo-1920x1080-progressive.jpg": "1920×1080 progressive JPEG",
    "photo-4000x3000.jpg": "4000×3000 JPEG",
    "photo-4000x3000-progressive.jpg": "4000×3000 progressive JPEG",
    "bmp24-1920x1080.bmp": "1920×1080 24-bit BMP",
    "bmp8-4000x3000.bmp": "4000×3000 8-bit BMP",
}
# First frame, × the serial reference: the picture's load runs beside the GL start-up, so the
# larger the picture, the more of it is hidden.
FIRST_FRAME_LIMITS = {"photo-1024x768.jpg": 0.95, "photo-4000x3000.jpg": 0.85}
FIRST_FRAME_LIMIT = 1.00  # every other picture
# In the root window, drawn through EGL, with the renderer warmed while the picture loads.
HOST_FIRST_FRAME_LIMITS = {"photo-1024x768.jpg": 0.80, "photo-4000x3000.jpg": 0.80}
WAYLAND_FIRST_FRAME_LIMIT = 0.85  # × the X11 show's, to the first swap
CPU_PER_FRAME_LIMIT = 0.60  # × the reference, on every road
MEMORY_ALLOWANCE_MIB = 4.0  # above the reference
HUGE_BMP_ALLOWANCE_MIB = 16.0  # the 100-megapixel BMP above the 100-megapixel JPEG
BMP_TEXTURE_LIMIT = 1.0  # × reading the file and averaging it through its palette
DIALOG_LIMIT = 1.10  # × a minimal GTK 3 dialog
PREVIEW_LIMIT = 1.15  # × a minimal Xlib + Xft program
HUGE_PICTURES = {
    "photo-100mp.jpg": "100-megapixel JPEG",
    "bmp24-100mp.bmp": "100-megapixel 24-bit BMP",
}

# In-process: every repetition's time in milliseconds, by (benchmark, case).
inprocess = defaultdict(list)
for run in json.load(open(inprocess_path))["benchmarks"]:
    if run.get("run_type") == "iteration":
        kind, label = run["run_name"].split("/")[:2]
        inprocess[(kind, label)].append(run["real_time"])

# The whole show: every repetition's fields, by (figure, program).
whole = defaultdict(lambda: defaultdict(list))
for line in open(whole_path):
    figure, program, *fields = line.split()
    for field in fields:
        key, value = field.split("=")
        whole[(figure, program)][key].append(float(value))


def spread(values):
    if len(values) < 2:
        return "–"
    quartiles = statistics.quantiles(values, n=4, method="inclusive")
    return f"{100 * (quartiles[2] - quartiles[0]) / statistics.median(values):.0f} %"


class Figure:
    """One figure of one program: its repetitions and their median."""

    def __init__(self, values, unit, scale=1.0):
        self.values = [v * scale for v in values]
        self.median = statistics.median(self.values)
        self.unit = unit

    def __str__(self):
        digits = 1 if self.unit == "MiB" else 2
        return f"{self.median:.{digits}f} {self.unit}"


def shown(figure, program, key, unit, scale=1.0):
    values = whole[(figure, program)][key]
    return Figure(values, unit, scale) if values else None


targets = []  # (figure, Velmora, reference, ratio, spread, target with verdict)
missed = []


def target_row(name, velmora, reference, ratio_text, met, target):
    verdict = "met" if met else "NOT met"
    if not met:
        missed.append(name)
    targets.append((name, str(velmora), str(reference), ratio_text,
                    f"{spread(velmora.values)} / {spread(reference.values)}",
                    f"{target} ({verdict})"))


def ratio_target(name, velmora, reference, limit):
    ratio = velmora.median / reference.median
    target_row(name, velmora, reference, f"{ratio:.2f}×", ratio <= limit, f"≤ {limit:.2f}×")


for picture, label in PICTURES.items():
    figure = f"first_frame:{picture}"
    ratio_target(f"first frame `/s`, {label}", shown(figure, "velmora", "first_frame_ms", "ms"),
                 shown(figure, "reference", "first_frame_ms", "ms"),
                 FIRST_FRAME_LIMITS.get(picture, FIRST_FRAME_LIMIT))
for picture, limit in HOST_FIRST_FRAME_LIMITS.items():
    figure = f"first_frame:{picture}"
    ratio_target(f"first frame `-root`, {PICTURES[picture]}",
                 shown(figure, "host", "first_frame_ms", "ms"),
                 shown(figure, "reference", "first_frame_ms", "ms"), limit)
wayland = "wayland:photo-1920x1080.jpg"
ratio_target("first swap on Wayland, against `/s` on X11, 1920×1080 JPEG",
             shown(wayland, "wayland", "first_swap_ms", "ms"),
             shown(wayland, "x11", "first_swap_ms", "ms"), WAYLAND_FIRST_FRAME_LIMIT)
frames = "frames:photo-1920x1080.jpg"
ratio_target("CPU per frame `/s`, 1920×1080 JPEG",
             shown(frames, "velmora", "cpu_ms_per_frame", "ms"),
             shown(frames, "reference", "cpu_ms_per_frame", "ms"), CPU_PER_FRAME_LIMIT)
ratio_target("CPU per frame `-root`, 1920×1080 JPEG",
             shown(frames, "host", "cpu_ms_per_frame", "ms"),
             shown(frames, "reference", "cpu_ms_per_frame", "ms"), CPU_PER_FRAME_LIMIT)
ratio_target("CPU per frame on Wayland, 1920×1080 JPEG",
             shown(wayland, "wayland", "cpu_ms_per_frame", "ms"),
             shown(wayland, "reference", "cpu_ms_per_frame", "ms"), CPU_PER_FRAME_LIMIT)


def memory_row(label, figure):
    velmora = shown(figure, "velmora", "peak_rss_kb", "MiB", 1 / 1024)
    reference = shown(figure, "reference", "peak_rss_kb", "MiB", 1 / 1024)
    above = velmora.median - reference.median
    target_row(f"peak memory, {label}", velmora, reference, f"{above:+.1f} MiB",
               above <= MEMORY_ALLOWANCE_MIB, f"≤ reference + {MEMORY_ALLOWANCE_MIB:.0f} MiB")


for picture, label in PICTURES.items():
    memory_row(label, f"first_frame:{picture}")
memory_row(HUGE_PICTURES["photo-100mp.jpg"], "memory:photo-100mp.jpg")
huge_bmp = shown("memory:bmp24-100mp.bmp", "velmora", "peak_rss_kb", "MiB", 1 / 1024)
huge_jpeg = shown("memory:photo-100mp.jpg", "velmora", "peak_rss_kb", "MiB", 1 / 1024)
above = huge_bmp.median - huge_jpeg.median
target_row("peak memory, 100-megapixel 24-bit BMP, against the 100-megapixel JPEG", huge_bmp,
           huge_jpeg, f"{above:+.1f} MiB", above <= HUGE_BMP_ALLOWANCE_MIB,
           f"≤ JPEG + {HUGE_BMP_ALLOWANCE_MIB:.0f} MiB")
ratio_target("settings dialog mapped, against a minimal GTK 3 dialog",
             shown("dialog", "velmora", "ms", "ms"), shown("dialog", "minimal", "ms", "ms"),
             DIALOG_LIMIT)
ratio_target("preview's first paint, against a minimal Xlib + Xft program",
             shown("preview", "velmora", "ms", "ms"), shown("preview", "minimal", "ms", "ms"),
             PREVIEW_LIMIT)
bmp = "bmp_8bit_4000x3000"
ratio_target("`LoadBmpFile` + `BuildTexture`, 4000×3000 8-bit BMP, against reading it and"
             " averaging it through its palette",
             Figure(inprocess[("VelmoraBmpTexture", bmp)], "ms"),
             Figure(inprocess[("ReferenceBmpTexture", bmp)], "ms"), BMP_TEXTURE_LIMIT)

# Where the time goes: each part inside one process beside its own reference.
parts = []


def part_row(name, kind, label):
    velmora = Figure(inprocess[("Velmora" + kind, label)], "ms")
    reference = Figure(inprocess[("Reference" + kind, label)], "ms")
    parts.append((name, str(velmora), str(reference), f"{velmora.median / reference.median:.2f}×",
                  f"{spread(velmora.values)} / {spread(reference.values)}"))


for size in ("1024x768", "1920x1080", "4000x3000"):
    for form in ("baseline", "progressive"):
        part_row(f"`LoadJpegFile` {size.replace('x', '×')} {form}", "Jpeg", f"jpeg_{size}_{form}")
part_row("`LoadBmpFile` 1920×1080 24-bit", "Bmp", "bmp_24bit_1920x1080")
part_row("`LoadBmpFile` 4000×3000 8-bit", "Bmp", "bmp_8bit_4000x3000")
part_row("`BuildTexture` 1024×768", "Texture", "texture_1024x768")
part_row("`BuildTexture` 4000×3000 scaled to 1024×768", "Texture", "texture_4000x3000_scaled")
part_row("`BuildTexture` a 4000×3000 JPEG as decoded, scaled to 1024×768", "Texture",
         "texture_4000x3000_jpeg_decoded")


def whole_part_row(name, figure, program, against, key, unit, scale=1.0):
    velmora = shown(figure, program, key, unit, scale)
    reference = shown(figure, against, key, unit, scale)
    parts.append((name, str(velmora), str(reference),
                  f"{velmora.median / reference.median:.2f}×",
                  f"{spread(velmora.values)} / {spread(reference.values)}"))


whole_part_row("frames per second `/s`, 1920×1080 JPEG", frames, "velmora", "reference", "fps",
               "fps")
whole_part_row("frames per second `-root`, 1920×1080 JPEG", frames, "host", "reference", "fps",
               "fps")
whole_part_row("first swap `/s` on X11, against the reference's, 1920×1080 JPEG", wayland, "x11",
               "reference", "first_swap_ms", "ms")
whole_part_row("CPU per frame on Wayland, against `/s` on X11, 1920×1080 JPEG", wayland,
               "wayland", "x11", "cpu_ms_per_frame", "ms")
for picture, label in HUGE_PICTURES.items():
    whole_part_row(f"peak memory, {label}, against the reference (which reads a BMP whole)",
                   f"memory:{picture}", "velmora", "reference", "peak_rss_kb", "MiB", 1 / 1024)

# Against the programs a user knows, on the same pictures: Velmora · glslideshow · feh.
PEERS = ("velmora", "glslideshow", "feh")


def peer_cells(figure, key, unit, scale=1.0, digits=0):
    cells = []
    for program in PEERS:
        values = [v * scale for v in whole[(figure, program)][key]]
        cells.append(f"{statistics.median(values):.{digits}f}" if values else "–")
    return " · ".join(cells) + f" {unit}"


peers = []
for picture, label in PICTURES.items():
    figure = f"first_frame:{picture}"
    peers.append((label, peer_cells(figure, "first_frame_ms", "ms"),
                  peer_cells(figure, "peak_rss_kb", "MiB", 1 / 1024)))

# The frame loop of each program over the same 10 s: CPU per frame alone hides how many frames
# a program draws in a second, and so what it costs per second.
loops = []
for figure, program, name in (
        (frames, "velmora", "Velmora `/s` (Xvfb)"), (frames, "host", "Velmora `-root` (Xvfb)"),
        (frames, "reference", "reference (Xvfb)"), (frames, "glslideshow", "glslideshow (Xvfb)"),
        (wayland, "wayland", "Velmora `/s` (sway), 5 s"),
        (wayland, "x11", "Velmora `/s` (Xvfb), 5 s"), (wayland, "reference", "reference (Xvfb), 5 s")):
    cells = [name]
    for key, unit, digits in (("cpu_ms_per_frame", "ms", 2), ("fps", "fps", 1),
                              ("cpu_ms_per_s", "ms", 0)):
        values = whole[(figure, program)][key]
        cells.append(f"{statistics.median(values):.{digits}f} {unit} ({spread(values)})"
                     if values else "–")
    loops.append(tuple(cells))


def print_table(header, rows):
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print()


print("Targets, each Velmora against its reference in this run:\n")
print_table(("figure", "Velmora", "reference", "ratio", "spread", "target"), targets)
print("Where the time goes (reported, no target):\n")
print_table(("figure", "Velmora", "reference", "ratio", "spread"), parts)
print("Against glslideshow and feh (– where it cannot:"
      " glslideshow reads no BMP, feh draws once):\n")
print_table(("picture", "first frame: Velmora · glslideshow · feh",
             "peak memory: Velmora · glslideshow · feh"), peers)
print("The frame loop, 1920×1080 JPEG, over 10 s unless told (spread in brackets):\n")
print_table(("program", "CPU per frame", "frames per second", "CPU per second"), loops)
if missed:
    print(f"{len(missed)} of {len(targets)} targets NOT met: " + "; ".join(missed))
    sys.exit(1)
print(f"All {len(targets)} targets met.")

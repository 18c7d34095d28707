#!/usr/bin/env python3
"""Prints the benchmark table from Google Benchmark's JSON and the probe's lines."""
import json
import statistics
import sys
from collections import defaultdict

inprocess_path, whole_path = sys.argv[1], sys.argv[2]

medians = {}
for run in json.load(open(inprocess_path))["benchmarks"]:
    if run.get("aggregate_name") == "median":
        kind, label = run["run_name"].split("/")[:2]
        medians[(kind, label)] = run["real_time"]  # milliseconds

rows = []


def ratio_row(figure, velmora, reference, unit, target, meets):
    ratio = velmora / reference
    verdict = "met" if meets(ratio) else "NOT met"
    rows.append((figure, f"{velmora:.2f} {unit}", f"{reference:.2f} {unit}", f"{ratio:.2f}×",
                 f"{target} ({verdict})"))


JPEG_TARGET = ("≤ 1.10×", lambda r: r <= 1.10)
for size in ("640x480", "1920x1080", "4000x3000"):
    for form in ("baseline", "progressive"):
        label = f"jpeg_{size}_{form}"
        note = " (decoded at 1/2)" if size == "4000x3000" else ""
        ratio_row(f"`LoadJpegFile` {size.replace('x', '×')} {form}{note}",
                  medians[("VelmoraJpeg", label)], medians[("ReferenceJpeg", label)], "ms",
                  *JPEG_TARGET)
ratio_row("`LoadBmpFile` 24-bit 1920×1080", medians[("VelmoraBmp", "bmp_24bit_1920x1080")],
          medians[("ReferenceBmp", "bmp_24bit_1920x1080")], "ms", "≤ 1.2×", lambda r: r <= 1.2)
ratio_row("`LoadBmpFile` 8-bit palette 4000×3000", medians[("VelmoraBmp", "bmp_8bit_4000x3000")],
          medians[("ReferenceBmp", "bmp_8bit_4000x3000")], "ms", "≤ 2×", lambda r: r <= 2.0)
ratio_row("`BuildTexture` 1024×768", medians[("VelmoraTexture", "texture_1024x768")],
          medians[("ReferenceTexture", "texture_1024x768")], "ms", "≤ 2×", lambda r: r <= 2.0)
ratio_row("`BuildTexture` 4000×3000 scaled to 1024×768",
          medians[("VelmoraTexture", "texture_4000x3000_scaled")],
          medians[("ReferenceTexture", "texture_4000x3000_scaled")], "ms", "reported",
          lambda r: True)

whole = defaultdict(lambda: defaultdict(list))
for line in open(whole_path):
    figure, program, *fields = line.split()
    for field in fields:
        key, value = field.split("=")
        whole[(figure, program)][key].append(float(value))


def median(figure, program, key):
    return statistics.median(whole[(figure, program)][key])


for size in ("1920x1080", "4000x3000"):
    figure = f"first_frame_{size}"
    ratio_row(f"`velmora /s` to first frame, {size.replace('x', '×')} JPEG",
              median(figure, "velmora", "first_frame_ms"),
              median(figure, "reference", "first_frame_ms"), "ms", "≤ 1.10×",
              lambda r: r <= 1.10)
ratio_row("frames per second, 1920×1080, over 10 s", median("fps_1920x1080", "velmora", "fps"),
          median("fps_1920x1080", "reference", "fps"), "fps", "≥ 0.95×", lambda r: r >= 0.95)
for size, (width, height) in (("1920x1080", (1920, 1080)), ("4000x3000", (4000, 3000))):
    figure = f"first_frame_{size}"
    velmora = median(figure, "velmora", "peak_rss_kb") / 1024
    reference = median(figure, "reference", "peak_rss_kb") / 1024
    allowance = 2.2 * width * height * 3 / (1024 * 1024)
    verdict = "met" if velmora <= reference + allowance else "NOT met"
    rows.append((f"peak memory, {size.replace('x', '×')} JPEG", f"{velmora:.1f} MiB",
                 f"{reference:.1f} MiB", f"{velmora / reference:.2f}×",
                 f"≤ reference + {allowance:.1f} MiB ({verdict})"))

header = ("figure", "Velmora", "reference", "ratio", "target")
print("| " + " | ".join(header) + " |")
print("|" + "|".join("---" for _ in header) + "|")
for row in rows:
    print("| " + " | ".join(row) + " |")

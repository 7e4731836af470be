#!/usr/bin/python3
"""A picture of the players' funnel from the game's analytics file (analytics.jsonl in the data folder).

    funnel_chart.py ANALYTICS.jsonl OUT.png

For each mode, per level: how many plays started, were completed and were failed, and the share of the
starts that were completed; where the bars fall off is where players give up. Each line of the file is
one JSON event with its name ("level_start", "level_complete", "level_fail", ...), its mode and its
level (in the entry or, in older files, as "data"/"level_index" with no mode). A line that is no JSON
object, or names no level, is counted and reported, not drawn. Exits 2 when the file cannot be read or
holds no level event.
"""
import json
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

MODES = ("easymode", "bulletmode", "timemode")
TITLES = {"easymode": "Easy", "bulletmode": "Bullet challenge", "timemode": "Time challenge"}
KINDS = (("start", "starts", "#2a6fb0"), ("complete", "completions", "#2f9e44"), ("fail", "failures", "#d9480f"))


def kind_of(event):
    for key, _, _ in KINDS:
        if key in event:
            return key
    return None


def level_of(entry):
    level = entry.get("level")
    if isinstance(level, int) and not isinstance(level, bool):
        return level
    data = entry.get("data")
    if isinstance(data, dict) and isinstance(data.get("level_index"), int):
        return data["level_index"]
    return None


def mode_of(entry):
    mode = entry.get("mode")
    if isinstance(mode, str) and mode:
        return mode
    data = entry.get("data")
    if isinstance(data, dict) and isinstance(data.get("mode"), str):
        return data["mode"]
    return "any mode"


def read(path):
    """mode -> kind -> level -> count, and the number of lines left out."""
    counts = defaultdict(lambda: defaultdict(lambda: defaultdict(int)))
    skipped = 0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.strip():
                continue
            try:
                entry = json.loads(line)
            except json.JSONDecodeError:
                skipped += 1
                continue
            if not isinstance(entry, dict) or not isinstance(entry.get("event"), str):
                skipped += 1
                continue
            kind, level = kind_of(entry["event"]), level_of(entry)
            if kind is None or level is None:
                skipped += 1
                continue
            counts[mode_of(entry)][kind][level] += 1
    return counts, skipped


def draw(counts, out):
    modes = [m for m in MODES if m in counts] + sorted(m for m in counts if m not in MODES)
    fig, axes = plt.subplots(len(modes), 1, figsize=(15, 3.8 * len(modes)), squeeze=False)
    for ax, mode in zip(axes[:, 0], modes):
        by_kind = counts[mode]
        levels = sorted({lv for kind in by_kind.values() for lv in kind})
        width = 0.27
        for i, (key, label, color) in enumerate(KINDS):
            ax.bar([lv + (i - 1) * width for lv in levels], [by_kind[key].get(lv, 0) for lv in levels], width,
                   color=color, label=label)
        share = ax.twinx()
        rates = [100 * by_kind["complete"].get(lv, 0) / by_kind["start"][lv] if by_kind["start"].get(lv) else None
                 for lv in levels]
        share.plot([lv for lv, r in zip(levels, rates) if r is not None], [r for r in rates if r is not None],
                   color="#495057", marker="o", markersize=3, label="completed, % of starts")
        share.set_ylim(0, 105)
        share.set_ylabel("completed, % of starts")
        ax.set_title(f"{TITLES.get(mode, mode)}: level starts, completions and failures")
        ax.set_xlabel("level")
        ax.set_ylabel("events")
        ax.grid(alpha=0.3, axis="y")
        handles, labels = ax.get_legend_handles_labels()
        more, more_labels = share.get_legend_handles_labels()
        ax.legend(handles + more, labels + more_labels, loc="upper left", bbox_to_anchor=(1.07, 1), fontsize=8)
        ax.xaxis.set_major_locator(MaxNLocator(integer=True))
        ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def main(argv):
    if len(argv) != 2:
        print("usage: funnel_chart.py ANALYTICS.jsonl OUT.png", file=sys.stderr)
        return 2
    try:
        counts, skipped = read(argv[0])
    except OSError as e:
        print(f"funnel_chart: {e}", file=sys.stderr)
        return 2
    if not counts:
        print(f"funnel_chart: {argv[0]} holds no level event", file=sys.stderr)
        return 2
    draw(counts, argv[1])
    note = f"; {skipped} lines were no level event and are left out" if skipped else ""
    print(f"funnel_chart: {argv[1]} written{note}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

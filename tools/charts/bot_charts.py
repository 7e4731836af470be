#!/usr/bin/python3
"""Pictures of the economy and the difficulty curve from the bot's tables (one table a seed).

    bot_charts.py --prices assets/scenes/GunSelection.json --out docs TABLE.md [TABLE.md ...]

writes economy.png (the coins a player has earned by each level of a mode, played in order, against the
shop's prices, with the levels made for a weapon marked) and curve.png (time left as a share of the time
granted, and shots needed or bullets to spare, against level per mode). Figures over the seeds: the mean, and the lowest and highest
as a band. Exits 2 with a message naming the file and line on a table it cannot read.
"""
import argparse
import json
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

MODES = ("easymode", "bulletmode", "timemode")
TITLES = {"easymode": "Easy", "bulletmode": "Bullet challenge", "timemode": "Time challenge"}
COLUMNS = ("level", "mode", "weapon", "result", "time left (s)", "bullets left", "shots", "coins earned")


class TableError(Exception):
    pass


def read_table(path):
    """Rows of one bot table as dicts, numbers converted."""
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line.startswith("|"):
                continue
            cells = [c.strip() for c in line.strip("|").split("|")]
            if header is None:
                header = cells
                missing = [c for c in COLUMNS if c not in header]
                if missing:
                    raise TableError(f"{path}:{number}: the table has no column {', '.join(missing)}")
                continue
            if set(line) <= set("|-: "):
                continue
            if len(cells) != len(header):
                raise TableError(f"{path}:{number}: {len(cells)} cells where the header has {len(header)}")
            row = dict(zip(header, cells))
            try:
                rows.append({
                    "level": int(row["level"]),
                    "mode": row["mode"],
                    "weapon": row["weapon"],
                    "result": row["result"],
                    "time": float(row["time left (s)"]),
                    "bullets": int(row["bullets left"]),
                    "shots": int(row["shots"]),
                    "coins": int(row["coins earned"]),
                    # Older tables have no allowance: their time left is shown in seconds.
                    "granted": float(row.get("time granted (s)", "0")),
                })
            except ValueError as e:
                raise TableError(f"{path}:{number}: {e}") from None
    if not rows:
        raise TableError(f"{path}: no rows")
    return rows


def read_prices(path):
    """Weapon object name -> (shown name, price) from the shop's scene."""
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    prices = {}

    def walk(o):
        for c in o.get("components", []):
            if c.get("type") == "ShopWeapon":
                prices[o["name"]] = (c.get("displayName", o["name"]), int(c.get("price", 0)))
        for child in o.get("children", []):
            walk(child)

    for o in scene.get("objects", []):
        walk(o)
    if not prices:
        raise TableError(f"{path}: no ShopWeapon in the scene")
    return prices


def by_mode(tables):
    """mode -> level -> list of rows over the seeds."""
    out = defaultdict(lambda: defaultdict(list))
    for rows in tables:
        for r in rows:
            out[r["mode"]][r["level"]].append(r)
    return out


def spread(values):
    return statistics.mean(values), min(values), max(values)


def modes_in(data):
    return [m for m in MODES if m in data] + sorted(m for m in data if m not in MODES)


def economy(data, prices, out):
    modes = modes_in(data)
    fig, axes = plt.subplots(len(modes), 1, figsize=(12, 4.2 * len(modes)), squeeze=False)
    for ax, mode in zip(axes[:, 0], modes):
        levels = sorted(data[mode])
        # What a player has before each level: the coins of the levels before it in this mode.
        earned_before, total = [], 0.0
        for level in levels:
            earned_before.append(total)
            total += statistics.mean(r["coins"] for r in data[mode][level])
        after = earned_before[1:] + [total]
        ax.plot(levels, after, color="#2a6fb0", marker="o", markersize=3, label="coins earned by the end of the level")
        top = max(after)
        for name, (shown, price) in sorted(prices.items(), key=lambda p: p[1][1]):
            if price <= 0:
                continue
            ax.axhline(price, color="#999999", linewidth=0.8, linestyle="--")
            ax.text(levels[-1] + 0.3, price, f"{shown} {price}", fontsize=7, va="center", color="#555555")
            top = max(top, price)
        made_for = [(lv, data[mode][lv][0]["weapon"]) for lv in levels]
        for lv, weapon in made_for:
            price = prices.get(weapon, (weapon, 0))[1]
            if price <= 0:
                continue
            i = levels.index(lv)
            affordable = earned_before[i] >= price
            ax.scatter([lv], [price], marker="v" if affordable else "X", s=60, zorder=3,
                       color="#2f9e44" if affordable else "#d9480f")
        ax.scatter([], [], marker="v", color="#2f9e44", label="level made for a weapon the coins before it buy")
        ax.scatter([], [], marker="X", color="#d9480f", label="level made for a weapon not yet affordable")
        ax.set_title(f"{TITLES.get(mode, mode)}: coins earned playing the levels in order, against the shop's prices")
        ax.set_xlabel("level")
        ax.set_ylabel("coins")
        ax.set_xlim(levels[0] - 0.5, levels[-1] + 4)
        # Prices lie a factor apart: on a log scale each stays readable.
        ax.set_yscale("log")
        ax.set_ylim(min(after + [p for _, p in prices.values() if p > 0]) * 0.8, top * 1.3)
        ax.grid(alpha=0.3)
        ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def band(ax, levels, values, color, label):
    mean = [v[0] for v in values]
    ax.fill_between(levels, [v[1] for v in values], [v[2] for v in values], color=color, alpha=0.2)
    ax.plot(levels, mean, color=color, marker="o", markersize=3, label=label)


def curve(data, out):
    modes = modes_in(data)
    fig, axes = plt.subplots(len(modes), 2, figsize=(14, 3.8 * len(modes)), squeeze=False)
    for (left, right), mode in zip(axes, modes):
        levels = sorted(data[mode])
        rows = [data[mode][lv] for lv in levels]
        share = all(r["granted"] > 0 for rs in rows for r in rs)
        left_of = (lambda r: 100 * r["time"] / r["granted"]) if share else (lambda r: r["time"])
        band(left, levels, [spread([left_of(r) for r in rs]) for rs in rows], "#2a6fb0",
             "time left (mean over the seeds, band: lowest to highest)")
        left.set_title(f"{TITLES.get(mode, mode)}: time left at the win")
        left.set_xlabel("level")
        left.set_ylabel("% of the time granted, left" if share else "seconds left")
        left.set_ylim(0, 100 if share else None)
        band(right, levels, [spread([r["shots"] for r in rs]) for rs in rows], "#7048e8", "shots needed")
        if mode == "bulletmode":
            band(right, levels, [spread([r["bullets"] for r in rs]) for rs in rows], "#e8590c", "bullets to spare")
        right.set_title(f"{TITLES.get(mode, mode)}: shots the bot needed")
        right.set_xlabel("level")
        right.set_ylabel("shots" + (" / bullets" if mode == "bulletmode" else ""))
        right.set_ylim(bottom=0)
        for ax in (left, right):
            ax.grid(alpha=0.3)
            ax.legend(loc="lower left", fontsize=8)
            lost = [lv for lv, rs in zip(levels, rows) if any(r["result"] != "won" for r in rs)]
            for lv in lost:
                ax.axvline(lv, color="#d9480f", alpha=0.4)
    fig.tight_layout()
    fig.savefig(out, dpi=100)
    plt.close(fig)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tables", nargs="+", help="bot tables (level_bot's OUT.md), one a seed")
    parser.add_argument("--prices", required=True, help="the shop's scene (assets/scenes/GunSelection.json)")
    parser.add_argument("--out", required=True, help="folder for economy.png and curve.png")
    args = parser.parse_args(argv)
    try:
        tables = [read_table(t) for t in args.tables]
        prices = read_prices(args.prices)
    except (OSError, TableError, json.JSONDecodeError) as e:
        print(f"bot_charts: {e}", file=sys.stderr)
        return 2
    data = by_mode(tables)
    economy(data, prices, f"{args.out}/economy.png")
    curve(data, f"{args.out}/curve.png")
    print(f"bot_charts: {sum(len(t) for t in tables)} rows of {len(tables)} tables; "
          f"{args.out}/economy.png and {args.out}/curve.png written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

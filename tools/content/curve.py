"""Difficulty curves, given as (level, value) points joined by straight lines."""


def along(curve, level):
    for (start, low), (end, high) in zip(curve, curve[1:]):
        if level <= end:
            return low + (high - low) * (level - start) / (end - start)
    raise ValueError(f"level {level} is beyond the curve")

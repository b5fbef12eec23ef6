#!/usr/bin/env python3
"""Lists the circles of includes among the game's source files.

A module is a header and its .cpp (src/level/level.h and level.cpp are one);
module A reaches B when one of A's files includes B's header. Every group of
modules that reach each other is a circle; the script prints each with the
folders it spans, largest first, and exits with 1 when a circle spans more
than one folder (the layers of README.md allow none).

    python3 scripts/include_circles.py [src]
"""
import os
import re
import sys


def modules_of(root):
    edges = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            module = os.path.relpath(path, root).rsplit('.', 1)[0]
            targets = edges.setdefault(module, set())
            with open(path, errors='replace') as f:
                for line in f:
                    m = re.match(r'\s*#\s*include\s+"([^"]+)\.h"', line)
                    if m:
                        targets.add(m.group(1))
    return {m: {t for t in ts if t in edges and t != m} for m, ts in edges.items()}


def circles(edges):
    # Tarjan's strongly connected components, without recursion.
    index, low, on_stack, stack, found, counter = {}, {}, set(), [], [], 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == node:
                            break
                    if len(group) > 1:
                        found.append(sorted(group))
            elif child not in index:
                index[child] = low[child] = counter
                counter += 1
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(edges[child]))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return sorted(found, key=len, reverse=True)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else 'src'
    edges = modules_of(root)
    groups = circles(edges)
    print(f'{len(edges)} modules, {len(groups)} include circles')
    spanning = 0
    for group in groups:
        folders = sorted({m.split('/')[0] for m in group})
        spanning += len(folders) > 1
        print(f'{len(group):3d} modules in {", ".join(folders)}: {" ".join(group)}')
    print(f'circles spanning more than one folder: {spanning}')
    return 1 if spanning else 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when a file under src/ includes a header from a src/ folder that its
own folder may not include.

The rules are in scripts/include_rules.txt: one line per src/ folder, naming
the src/ folders it may include besides itself. Headers of the platform
stand-ins (host/: engine, audio, gl, java, webview) and of the libraries
(<...>) are always allowed. A folder is a top-level folder of src/; the
framework's line lists none, so it may include only itself, host/ and the
libraries. A folder without a line may include nothing of src/ but itself.

Usage: check_includes.py [ROOT]   (ROOT holds src/, host/ and scripts/; default:
the repository this script is in). Prints one line per broken rule and exits 1.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_rules(path):
    rules = {}
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, sep, allowed = line.partition(":")
            if not sep:
                raise ValueError("%s:%d: expected 'folder: allowed folders'" % (path, number))
            rules[folder.strip()] = set(allowed.split())
    return rules


def check(root):
    src = os.path.join(root, "src")
    host = os.path.join(root, "host")
    rules = read_rules(os.path.join(root, "scripts", "include_rules.txt"))
    src_folders = {name for name in os.listdir(src) if os.path.isdir(os.path.join(src, name))}
    host_folders = set()
    if os.path.isdir(host):
        host_folders = {name for name in os.listdir(host) if os.path.isdir(os.path.join(host, name))}
    faults = []
    for unknown in sorted(set(rules) - src_folders):
        faults.append("scripts/include_rules.txt: no folder src/%s" % unknown)
    for folder in sorted(src_folders):
        allowed = rules.get(folder, set()) | {folder}
        for dirpath, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                shown = os.path.relpath(path, root)
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        top = header.split("/", 1)[0]
                        if "/" in header and top in src_folders:
                            if top not in allowed:
                                faults.append('%s:%d: src/%s may not include "%s"' % (shown, number, folder, header))
                        elif "/" in header and top in host_folders:
                            continue
                        else:
                            faults.append('%s:%d: "%s" is neither a src/ nor a host/ header' % (shown, number, header))
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print("include check: %d include(s) break scripts/include_rules.txt" % len(faults))
        return 1
    print("include check: every include of src/ keeps to scripts/include_rules.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The include check on small trees made for each case: a clean tree passes;
a planted upward include into the framework, a new folder-to-folder include,
a header that is neither of src/ nor of host/, and a rule for a folder that is
not there each fail with the file and line named."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

RULES = """# test rules
framework:
net: framework
game: framework net
"""


class IncludeCheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.write("scripts/include_rules.txt", RULES)
        self.write("host/engine/Node.h", "#pragma once\n")
        self.write("src/framework/core/Base.h", '#pragma once\n#include "engine/Node.h"\n#include <string>\n')
        self.write("src/framework/core/Base.cpp", '#include "framework/core/Base.h"\n')
        self.write("src/net/Client.cpp", '#include "framework/core/Base.h"\n#include "net/Client.h"\n')
        self.write("src/net/Client.h", "#pragma once\n")
        self.write("src/game/Hub.cpp", '#include "net/Client.h"\n#include "framework/core/Base.h"\n')

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def test_a_tree_that_keeps_to_its_rules_passes(self):
        self.assertEqual(check_includes.check(self.root), [])
        self.assertEqual(check_includes.main(["check", self.root]), 0)

    def test_broken_rules_fail_and_name_the_file_and_line(self):
        cases = [
            ("a planted upward include into the framework",
             "src/framework/core/Bad.cpp", '#include "framework/core/Base.h"\n#include "game/Hub.h"\n',
             'src/framework/core/Bad.cpp:2: src/framework may not include "game/Hub.h"'),
            ("the framework's header reaching net",
             "src/framework/core/Bad.h", '#pragma once\n  #  include "net/Client.h"\n',
             'src/framework/core/Bad.h:2: src/framework may not include "net/Client.h"'),
            ("a new include between game folders",
             "src/net/Bad.cpp", '#include "game/Hub.h"\n',
             'src/net/Bad.cpp:1: src/net may not include "game/Hub.h"'),
            ("a header of neither src/ nor host/",
             "src/game/Bad.cpp", '#include "Hub.h"\n',
             'src/game/Bad.cpp:1: "Hub.h" is neither a src/ nor a host/ header'),
        ]
        for what, path, text, fault in cases:
            with self.subTest(what):
                self.write(path, text)
                self.assertEqual(check_includes.check(self.root), [fault])
                self.assertEqual(check_includes.main(["check", self.root]), 1)
                os.remove(os.path.join(self.root, path))

    def test_a_folder_without_a_line_may_include_only_itself(self):
        self.write("src/store/Cart.cpp", '#include "store/Cart.h"\n#include "framework/core/Base.h"\n')
        self.assertEqual(check_includes.check(self.root),
                         ['src/store/Cart.cpp:2: src/store may not include "framework/core/Base.h"'])

    def test_a_rule_for_a_missing_folder_fails(self):
        self.write("scripts/include_rules.txt", RULES + "lobby: framework\n")
        self.assertEqual(check_includes.check(self.root), ["scripts/include_rules.txt: no folder src/lobby"])

    def test_a_rule_line_without_a_colon_is_an_error(self):
        self.write("scripts/include_rules.txt", RULES + "lobby framework\n")
        with self.assertRaises(ValueError):
            check_includes.check(self.root)


if __name__ == "__main__":
    unittest.main()

"""The level-picture script's scaling and its RGB files read back as written.
Run: python3 -m unittest discover -s tools/tests"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import make_icons  # noqa: E402
import make_level_previews  # noqa: E402


class ScaleAndWriteTest(unittest.TestCase):
    def test_each_block_becomes_its_rounded_average_and_reads_back(self):
        # 4x2 RGBA pixels: two 2x2 blocks, one even, one that rounds up; alpha is dropped.
        rows = [bytearray([10, 20, 30, 255] * 2 + [0, 0, 0, 0, 1, 1, 1, 0]),
                bytearray([10, 20, 30, 255] * 2 + [1, 1, 1, 0, 0, 0, 0, 0])]
        small = make_level_previews.scaled_down(rows, 2)
        self.assertEqual(small, [bytearray([10, 20, 30, 1, 1, 1])])
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "p.png")
            make_level_previews.write_rgb_png(path, small)
            width, height, back = make_icons.read_png(path)
        self.assertEqual((width, height), (2, 1))
        self.assertEqual(back, [bytearray([10, 20, 30, 255, 1, 1, 1, 255])])


if __name__ == "__main__":
    unittest.main()

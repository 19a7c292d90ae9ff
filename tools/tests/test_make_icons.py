"""The icon script's image steps: coverage from the frames over black and white, glass made whole,
averaging that keeps a pixel's colour at the bus's edge, and PNG files read back as written.
Run: python3 -m unittest discover -s tools/tests"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import make_icons  # noqa: E402


def row(*pixels):
    return bytearray(b for p in pixels for b in p)


class MatteTest(unittest.TestCase):
    def test_coverage_and_colour_come_from_the_two_backgrounds(self):
        # A red body pixel, a clear pixel, and glass letting half of the background through.
        black = [row((200, 0, 0, 255), (0, 0, 0, 255), (20, 30, 40, 255))]
        white = [row((200, 0, 0, 255), (255, 255, 255, 255), (148, 157, 168, 255))]
        body, clear, glass = make_icons.matte(black, white)[0]
        self.assertEqual(body[3], 1.0)
        self.assertAlmostEqual(body[0], 200 / 255)
        self.assertEqual(clear[3], 0.0)
        self.assertAlmostEqual(glass[3], 0.5, places=2)
        # The glass is made whole, as dark as it was drawn over black; the clear pixel stays clear.
        body, clear, glass = make_icons.opaque_body(make_icons.matte(black, white))[0]
        self.assertEqual((clear[3], glass[3]), (0.0, 1.0))
        self.assertAlmostEqual(glass[2], 40 / 255)


class ScaleTest(unittest.TestCase):
    def test_an_edge_pixel_keeps_its_colour_and_takes_its_coverage(self):
        red, none = (1.0, 0.0, 0.0, 1.0), (0.0, 0.0, 0.0, 0.0)
        pixels = [[red, none], [none, none]]
        self.assertEqual(make_icons.scaled(pixels, (0, 0, 2), 1), [bytearray([255, 0, 0, 64])])

    def test_the_square_beyond_the_frame_is_clear(self):
        red = (1.0, 0.0, 0.0, 1.0)
        self.assertEqual(make_icons.scaled([[red]], (-1, 0, 2), 2)[0], bytearray([0, 0, 0, 0, 255, 0, 0, 255]))


class PngTest(unittest.TestCase):
    def test_written_icons_read_back(self):
        rows = [row((255, 0, 0, 255), (0, 0, 0, 0)), row((10, 20, 30, 40), (1, 2, 3, 4))]
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "icon.png")
            make_icons.write_png(path, rows)
            self.assertEqual(make_icons.read_png(path), (2, 2, rows))

    def test_every_filter_of_a_row_is_undone(self):
        above = bytearray([10, 20, 30, 40, 50, 60, 70, 80])
        raw = bytearray([5, 5, 5, 5, 1, 1, 1, 1])
        self.assertEqual(make_icons.unfilter(0, bytearray(raw), above, 4), raw)
        self.assertEqual(make_icons.unfilter(1, bytearray(raw), above, 4), bytearray([5, 5, 5, 5, 6, 6, 6, 6]))
        self.assertEqual(make_icons.unfilter(2, bytearray(raw), above, 4),
                         bytearray([15, 25, 35, 45, 51, 61, 71, 81]))
        self.assertEqual(make_icons.unfilter(3, bytearray(raw), above, 4),
                         bytearray([10, 15, 20, 25, 31, 38, 46, 53]))
        # Paeth adds, per byte, the neighbour nearest to left + up - corner: up, left, the corner.
        self.assertEqual(make_icons.unfilter(4, bytearray([7, 0]), bytearray([50, 50]), 1), bytearray([57, 57]))
        self.assertEqual(make_icons.unfilter(4, bytearray([236, 1]), bytearray([50, 70]), 1), bytearray([30, 51]))


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Test pictures for Canvasfall.scr, and whether the X server's screen shows one.

  screen_picture.py write FILE.bmp WIDTH HEIGHT   a 24-bit BMP whose every pixel differs
  screen_picture.py check FILE.bmp LEFT TOP       0 when the screen shows the picture there,
                                                  on a black ring one pixel wide
  screen_picture.py landscape LEFT TOP            0 when the screen shows the built-in
                                                  landscape there, on a black ring one pixel wide

The screen is read from the root window of $DISPLAY with Xlib through ctypes, so nothing but
Python and libX11 is needed.
"""
import ctypes
import ctypes.util
import struct
import sys


def colour(x, y):
    return ((x * 7) % 256, (y * 5) % 256, ((x + y) * 3 + 1) % 256)


def write(path, width, height):
    row = (width * 3 + 3) // 4 * 4
    with open(path, "wb") as file:
        file.write(b"BM" + struct.pack("<IHHI", 54 + row * height, 0, 0, 54))
        file.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, row * height,
                               2835, 2835, 0, 0))
        for y in reversed(range(height)):
            line = bytearray()
            for x in range(width):
                red, green, blue = colour(x, y)
                line += bytes((blue, green, red))
            file.write(line + b"\0" * (row - len(line)))


def size_of(path):
    with open(path, "rb") as file:
        header = file.read(26)
    width, height = struct.unpack("<ii", header[18:26])
    return width, abs(height)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def screen_pixels(left, top, width, height):
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    z_pixmap = 2
    image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), left, top, width, height,
                           0xFFFFFFFF, z_pixmap)
    if not image:
        sys.exit("cannot read the screen")
    content = image.contents
    if content.bits_per_pixel != 32 or content.byte_order != 0:
        sys.exit("a screen of 32-bit little-endian pixels is expected")
    data = ctypes.string_at(content.data, content.bytes_per_line * height)
    pixels = {}
    for y in range(height):
        for x in range(width):
            at = y * content.bytes_per_line + x * 4
            pixels[(x, y)] = (data[at + 2], data[at + 1], data[at])
    return pixels


def check(path, left, top):
    width, height = size_of(path)
    # One pixel around the picture as well: it must lie exactly there, and no larger.
    pixels = screen_pixels(left - 1, top - 1, width + 2, height + 2)
    wrong = []
    for y in range(-1, height + 1):
        for x in range(-1, width + 1):
            inside = 0 <= x < width and 0 <= y < height
            expected = colour(x, y) if inside else (0, 0, 0)
            shown = pixels[(x + 1, y + 1)]
            if shown != expected:
                wrong.append((x, y, shown, expected))
    if wrong:
        x, y, shown, expected = wrong[0]
        print(f"{len(wrong)} pixels differ; at {x},{y} of the picture the screen shows "
              f"{shown}, not {expected}")
        return 1
    return 0


# The built-in landscape's size and colours: night blue at the top, the nearest hill at the bottom.
LANDSCAPE_WIDTH, LANDSCAPE_HEIGHT = 480, 320
LANDSCAPE_CORNERS = {(0, 0): (24, 38, 92), (0, LANDSCAPE_HEIGHT - 1): (30, 46, 52),
                     (LANDSCAPE_WIDTH - 1, LANDSCAPE_HEIGHT - 1): (30, 46, 52)}


def landscape(left, top):
    width, height = LANDSCAPE_WIDTH, LANDSCAPE_HEIGHT
    pixels = screen_pixels(left - 1, top - 1, width + 2, height + 2)
    inside = [pixels[(x + 1, y + 1)] for y in range(height) for x in range(width)]
    ring = [pixels[(x + 1, y + 1)] for y in range(-1, height + 1) for x in range(-1, width + 1)
            if not (0 <= x < width and 0 <= y < height)]
    if any(colour != (0, 0, 0) for colour in ring):
        print("the ring around the landscape's place is not all background")
        return 1
    if (0, 0, 0) in inside:
        print("part of the landscape's place shows the background")
        return 1
    for (x, y), expected in LANDSCAPE_CORNERS.items():
        shown = pixels[(x + 1, y + 1)]
        if any(abs(a - b) > 3 for a, b in zip(shown, expected)):
            print(f"at {x},{y} of the landscape the screen shows {shown}, not {expected}")
            return 1
    # A drawing of gradients, not a few flat areas.
    if len(set(inside)) < 1000:
        print(f"the landscape shows only {len(set(inside))} colours")
        return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif sys.argv[1] == "check":
        sys.exit(check(sys.argv[2], int(sys.argv[3]), int(sys.argv[4])))
    elif sys.argv[1] == "landscape":
        sys.exit(landscape(int(sys.argv[2]), int(sys.argv[3])))
    else:
        sys.exit(__doc__)

#!/usr/bin/env python3
"""Reads the built tolvaru.exe's resources back: version record, icon, manifest."""
import struct
import sys

import pefile


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def main(path):
    pe = pefile.PE(path)
    # Only system DLLs: the program runs alone.
    allowed = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll", "ole32.dll",
               "oleacc.dll", "oleaut32.dll"}
    imports = {entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT}
    if not imports <= allowed:
        fail(f"imports beyond system DLLs: {sorted(imports - allowed)}")

    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
               fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
    product = (fixed.ProductVersionMS >> 16, fixed.ProductVersionMS & 0xFFFF,
               fixed.ProductVersionLS >> 16, fixed.ProductVersionLS & 0xFFFF)
    if numbers != (1, 0, 0, 0) or product != (1, 0, 0, 0):
        fail(f"version numbers {numbers} {product}")

    strings = {}
    has_var_info = False
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        if info.Key == b"VarFileInfo":
            has_var_info = True
    expected = {"FileVersion": "1.00", "ProductVersion": "1.00", "ProductName": "Tolvaru",
                "FileDescription": "Havza Modeli"}
    for key, value in expected.items():
        if strings.get(key) != value:
            fail(f"{key} is {strings.get(key)!r}, not {value!r}")
    if not has_var_info:
        fail("no VarFileInfo block")

    resources = {}
    turkish = 0x041F  # LANG_TURKISH, SUBLANG_DEFAULT, as the version block says
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
                resources.setdefault(kind.id, []).append(data)
                if language.id != turkish:
                    fail(f"resource {kind.id}/{name.id} is tagged {language.id:#06x}, not Turkish")

    icons = resources.get(pefile.RESOURCE_TYPE["RT_ICON"], [])
    if len(icons) != 1:
        fail(f"{len(icons)} icon images, expected one")
    header = struct.unpack("<IiiHH", icons[0][:16])  # BITMAPINFOHEADER start
    width, double_height, bits = header[1], header[2], header[4]
    if (width, double_height // 2, bits) != (100, 101, 24):
        fail(f"icon is {width}x{double_height // 2} at {bits} bits")

    manifests = resources.get(pefile.RESOURCE_TYPE["RT_MANIFEST"], [])
    if len(manifests) != 1:
        fail("no manifest")
    manifest = manifests[0].decode()
    for needed in ("Microsoft.Windows.Common-Controls", "PerMonitorV2"):
        if needed not in manifest:
            fail(f"manifest lacks {needed}")
    windows_versions = {
        "Windows 7": "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
        "Windows 8": "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
        "Windows 8.1": "1f676c76-80e1-4239-95bb-83d0f6d0da78",
        "Windows 10 and 11": "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a",
    }
    for version, guid in windows_versions.items():
        if guid not in manifest:
            fail(f"manifest does not declare {version} supported")
    if "activeCodePage" in manifest:
        fail("manifest sets an active code page")
    print("resources OK:", strings["ProductName"], strings["FileVersion"], f"icon {width}x101x{bits}")


if __name__ == "__main__":
    main(sys.argv[1])

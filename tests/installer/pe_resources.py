"""The resources of a 32-bit Windows executable read on Linux: its icons and
its version information."""
import struct

RT_ICON = 3
RT_VERSION = 16


def _align4(offset):
    return (offset + 3) & ~3


def resources(path):
    """{type id: {name id: {language: bytes}}} of the executable's resource section."""
    with open(path, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path} is no PE file")
    section_count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x10B:
        raise ValueError(f"{path} is no 32-bit PE file")
    resource_rva = struct.unpack_from("<I", data, optional + 96 + 2 * 8)[0]
    sections = [struct.unpack_from("<8xIIII", data, optional + optional_size + 40 * i) for i in range(section_count)]

    def file_offset(rva):
        for virtual_size, address, raw_size, raw_offset in sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return rva - address + raw_offset
        raise ValueError(f"address {rva:#x} is in no section of {path}")

    base = file_offset(resource_rva)

    def directory(offset, depth):
        named, numbered = struct.unpack_from("<12xHH", data, base + offset)
        entries = {}
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
            key = name if name < 0x80000000 else f"name@{name & 0x7FFFFFFF:#x}"
            if target & 0x80000000:
                entries[key] = directory(target & 0x7FFFFFFF, depth + 1)
            else:
                rva, size = struct.unpack_from("<II", data, base + target)
                entries[key] = data[file_offset(rva):file_offset(rva) + size]
        return entries

    return directory(0, 0)


def resource_data(path, kind):
    """Every resource of one type as a list of bytes, all names and languages."""
    return [blob for languages in resources(path).get(kind, {}).values() for blob in languages.values()]


def icon_file_images(path):
    """The images of an .ico file, each as the bytes an RT_ICON resource holds."""
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from("<4xH", data, 0)[0]
    images = []
    for i in range(count):
        size, offset = struct.unpack_from("<8xII", data, 6 + 16 * i)
        images.append(data[offset:offset + size])
    return images


def _version_node(data, offset):
    """One node of a version resource: key, value bytes, children, and the offset after it."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = _align4(key_end + 2)
    value_end = value_start + value_length * (2 if is_text else 1)
    value = data[value_start:value_end]
    children = []
    child = _align4(value_end)
    while child < offset + length:
        node = _version_node(data, child)
        children.append(node)
        child = _align4(node[3])
    return key, value, children, offset + length


def version_info(path):
    """(file version, product version, {string name: text}) of the version resource;
    versions as four numbers."""
    [blob] = resource_data(path, RT_VERSION)
    key, fixed, children, _ = _version_node(blob, 0)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed, 0)
    if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD:
        raise ValueError(f"malformed version resource in {path}")

    def numbers(most, least):
        return (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)

    strings = {}
    for child_key, _, tables, _ in children:
        if child_key == "StringFileInfo":
            for _, _, entries, _ in tables:
                for name, text, _, _ in entries:
                    strings[name] = text.decode("utf-16-le").rstrip("\0")
    return numbers(file_ms, file_ls), numbers(product_ms, product_ls), strings

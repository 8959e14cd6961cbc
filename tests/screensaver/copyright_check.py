"""A copyright file in Debian's machine-readable format, read as Debian reads
it (python3-debian, strict: a paragraph with a field twice, a Files paragraph
without Copyright or License, and a malformed continuation line are errors),
and what is wrong with it, as a list of sentences."""
import re

from debian import copyright as debian_copyright

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def license_names(synopsis):
    """The short licence names of a License field's first line, which may
    join them with "or" and "and"."""
    return re.split(r",?\s+(?:or|and)\s+", synopsis)


def faults(text, license_texts, sources):
    """The faults of the copyright file `text`. license_texts: {short name:
    the licence's full text, as it must be given}; sources: {path in the
    source tree: the short name of the licence that covers it}."""
    try:
        parsed = debian_copyright.Copyright(text.splitlines(), strict=True)
    except (debian_copyright.Error, ValueError) as error:
        return [f"not machine-readable: {error}"]
    found = []
    if parsed.header.format != FORMAT:
        found.append(f"Format is {parsed.header.format!r}")
    texts = {paragraph.license.synopsis: paragraph.license.text for paragraph in parsed.all_license_paragraphs()}
    used = set()
    for paragraph in parsed.all_files_paragraphs():
        patterns = " ".join(paragraph.files)
        if not (paragraph.copyright or "").strip():
            found.append(f"Files {patterns} has no Copyright")
        if paragraph.license is None or not paragraph.license.synopsis:
            found.append(f"Files {patterns} has no License")
            continue
        used.update(license_names(paragraph.license.synopsis))
        if paragraph.license.text:
            texts.setdefault(paragraph.license.synopsis, paragraph.license.text)
    found += [f"License {name} has no text" for name in sorted(used) if not texts.get(name, "").strip()]
    found += [f"License {name} is not given in full" for name, expected in license_texts.items()
              if texts.get(name) != expected]
    for path, name in sorted(sources.items()):
        paragraph = parsed.find_files_paragraph(path)
        if paragraph is None:
            found.append(f"{path} is in no Files paragraph")
        elif paragraph.license is not None and paragraph.license.synopsis != name:
            found.append(f"{path} is under {paragraph.license.synopsis}, not {name}")
    return found

#!/usr/bin/env python3
"""Fails on a file-private name that a grouped build could confuse.

The sources of a library are compiled a few at a time as one unit, so a name in a file's unnamed namespace, or a
`static` function or variable at namespace scope, must be unique within its library and must not repeat a name that
a header of src/ declares at namespace scope. Otherwise a new file or a larger group makes the name ambiguous, or
quietly calls the other file's function, in files nobody touched.
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

TOKEN = re.compile(
    r"""//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'"""
    r"""|^[ \t]*\#(?:\\\n|[^\n])*|(?P<word>[A-Za-z_]\w*)|(?P<punct>::|[{}()\[\];=<>,:~])""",
    re.DOTALL | re.MULTILINE)
KEYWORDS = {"const", "constexpr", "consteval", "constinit", "inline", "static", "extern", "thread_local", "volatile",
            "unsigned", "signed", "long", "short", "int", "char", "bool", "float", "double", "void", "auto",
            "typename", "template", "struct", "class", "enum", "union", "using", "namespace", "operator", "return",
            "noexcept", "override", "final", "explicit", "friend", "mutable", "decltype", "sizeof", "alignas",
            "typedef", "virtual", "requires", "concept"}


def tokens(text):
    """The words and punctuation of a source, with comments, strings and preprocessor lines left out."""
    for match in TOKEN.finditer(text):
        if match.group("word"):
            yield match.group("word")
        elif match.group("punct"):
            yield match.group("punct")


def declared_name(statement):
    """The name that one declaration at namespace scope introduces, or None."""
    words = list(statement)
    while words and words[0] == "template":
        # Skip the template's parameter list.
        depth, index = 0, 1
        for index, word in enumerate(words[1:], 1):
            depth += {"<": 1, ">": -1}.get(word, 0)
            if depth == 0:
                break
        words = words[index + 1:]
    if not words or words[0] in ("namespace", "friend", "extern", "static_assert", "typedef"):
        return None
    if words[0] == "using":
        return words[1] if len(words) > 2 and words[2] == "=" else None
    if words[0] in ("struct", "class", "union", "enum"):
        rest = [word for word in words[1:] if word not in ("class", "struct", "final")]
        return rest[0] if rest and re.match(r"[A-Za-z_]", rest[0]) else None
    # A function: the name before its first "(" outside template arguments; a variable: the name before "=", "{",
    # "[" or the end.
    depth = 0
    previous = None
    for index, word in enumerate(words):
        if word == "<":
            depth += 1
        elif word == ">":
            depth = max(0, depth - 1)
        elif depth == 0 and word in ("(", "=", "{", "[", ";", ":"):
            if word == "(" and previous == "operator":
                return None
            if word == ":" and index + 1 < len(words) and words[index + 1] == ":":
                continue
            if previous and re.match(r"[A-Za-z_]\w*$", previous) and previous not in KEYWORDS:
                before = words[index - 2] if index >= 2 else None
                return None if before == "::" else previous
            return None
        previous = word
    return previous if previous and re.match(r"[A-Za-z_]\w*$", previous) and previous not in KEYWORDS else None


def namespace_scope_declarations(text):
    """Yields (name, private, namespace) for each declaration at namespace scope: private when it lies in an unnamed
    namespace or is declared static; namespace is the named namespaces around it, as "a::b"."""
    stack = []  # for each open brace: "named", "unnamed" or "other"
    names = []  # the name of each open named namespace
    statement = []
    pending = None  # the kind of brace a namespace statement opens
    for word in tokens(text):
        in_scope = all(kind != "other" for kind in stack)
        if word == "{":
            if pending:
                stack.append(pending)
                if pending == "named":
                    names.append("::".join(word for word in statement[1:] if word != "::"))
                pending = None
                statement = []
                continue
            if in_scope:
                name = declared_name(statement)
                if name:
                    yield name, "unnamed" in stack or (statement and statement[0] == "static"), "::".join(names)
                statement = []
            stack.append("other")
            continue
        if word == "}":
            kind = stack.pop() if stack else None
            if kind == "named":
                names.pop()
            if kind == "other" and all(kind != "other" for kind in stack):
                statement = []
            continue
        if not in_scope:
            continue
        if word == "namespace" and not statement:
            pending = "unnamed"
            statement = ["namespace"]
            continue
        if pending and statement == ["namespace"] or pending and statement and statement[0] == "namespace":
            if word == "=":  # a namespace alias
                pending = None
                statement.append(word)
                continue
            if re.match(r"[A-Za-z_]", word):
                pending = "named"
            statement.append(word)
            continue
        if word == ";":
            if statement:
                name = declared_name(statement + [";"])
                if name:
                    yield name, "unnamed" in stack or statement[0] == "static", "::".join(names)
            statement = []
            continue
        statement.append(word)


def library_of(relative):
    parts = relative.parts
    return "/".join(parts[:2]) if parts[0] == "games" else parts[0]


def encloses(outer, inner):
    """Whether a name declared in namespace outer is found from namespace inner."""
    return not outer or inner == outer or inner.startswith(outer + "::")


def main():
    sys.path.insert(0, str(Path(__file__).parent))
    from check_layers import rank_of  # the layers below a library are the headers it may see

    source = Path(__file__).resolve().parents[2] / "src"
    header_names = defaultdict(list)  # name: [(library, namespace, header)]
    private = defaultdict(lambda: defaultdict(set))  # library: name: {(file, namespace)}
    for file in sorted(source.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        relative = file.relative_to(source)
        library = library_of(relative)
        for name, is_private, namespace in namespace_scope_declarations(file.read_text(encoding="utf-8")):
            if file.suffix == ".h":
                header_names[name].append((library, namespace, relative.as_posix()))
            elif is_private and relative.name != "main.cpp":
                private[library][name].add((relative.as_posix(), namespace))
    faults = []
    for library, names in sorted(private.items()):
        for name, places in sorted(names.items()):
            files = sorted({file for file, _ in places})
            if len(files) > 1:
                faults.append(f"{library}: the private name {name} is in {', '.join(files)}")
            seen = sorted({header for other, outer, header in header_names.get(name, [])
                           if (other == library or rank_of(other) < rank_of(library))
                           and any(encloses(outer, namespace) for _, namespace in places)})
            if seen:
                faults.append(f"{', '.join(files)}: the private name {name} repeats a name of {', '.join(seen)}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} file-private names would clash in a grouped build: rename them", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

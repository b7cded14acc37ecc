"""A small reader of the game's own C++ for scripts/check-layers.py: the classes a header declares
with their member functions (name, parameters, const, static, access, result, inline body), the
functions of a header's namespaces, the bodies a source file defines for them, the calls a text
makes, and the class of the object each call is made on.

It reads the code as the game writes it (one declaration per statement, `this->` before members,
no macros that declare members), not C++ at large: where it cannot tell a class it answers None,
and the gate check counts that against the caller; what it cannot read of a class, a member or a
definition it reports (unread_heads, Class.unread, attach_bodies), so that the check fails rather
than pass over it. Of each #if it reads the first arm only (alternatives() lists the others).
"""
import bisect
import re

KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "alignof", "alignas", "static_assert",
            "catch", "new", "delete", "throw", "case", "else", "do", "goto", "using", "typename", "template",
            "operator", "noexcept", "default", "public", "private", "protected", "friend", "typedef", "const",
            "constexpr", "static", "virtual", "inline", "explicit", "mutable", "volatile", "struct", "class",
            "enum", "union", "namespace", "this", "nullptr", "true", "false", "auto", "void", "bool", "int",
            "float", "double", "char", "unsigned", "signed", "long", "short"}
# Containers whose elements an index reaches (an element's class is not told).
CONTAINERS = {"Array", "vector", "array", "Dictionary", "map", "unordered_map", "deque", "IdList", "TimedIdList",
              "StopList", "OccupancyList", "FixedArray"}
# Wrappers whose object `->` and `*` reach, and the getters that hand it out.
POINTERS = {"Ptr", "unique_ptr", "shared_ptr", "weak_ptr", "optional"}
UNWRAP = {"value", "value_or", "get", "Get"}

LITERALS = re.compile(r"""//[^\n]*|/\*.*?\*/|(?:\bu8|\b[uUL])?\bR"([^(\s"]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"?"""
                      r"""|(?<![\w'])(?:u8|[uUL])?'(?:\\.|[^'\\\n])*'?|^[ \t]*\#(?:[^\n]*\\\n)*[^\n]*""", re.M | re.S)


DIRECTIVE = re.compile(r"\s*#\s*(\w+)")


def blank(text):
    """The text with comments, string and character literals and preprocessor lines blanked to
    spaces (quotes kept), so that brackets and names can be matched; lines and offsets stay. Of
    each #if only the first arm is kept: the others (#elif, #else) are blanked too, so that arms
    that each open a brace do not unbalance the text (alternatives() finds them)."""
    directives = []

    def spaces(match):
        token = match.group(0)
        inner = re.sub(r"[^\n]", " ", token)
        if token[:1] in "\"'" and len(token) >= 2:
            return token[0] + inner[1:-1] + token[-1]
        directive = DIRECTIVE.match(token)
        if directive:
            directives.append((match.start(), match.end(), directive.group(1)))
        return inner

    text = LITERALS.sub(spaces, text)
    depth, cut = 0, None
    for start, end, word in directives:
        if word in ("if", "ifdef", "ifndef"):
            depth += 1
        elif word in ("elif", "else") and cut is None:
            cut = (depth, end)
        elif word == "endif":
            if cut is not None and cut[0] == depth:
                text = text[:cut[1]] + re.sub(r"[^\n]", " ", text[cut[1]:start]) + text[start:]
                cut = None
            depth -= 1
    return text


def alternatives(text):
    """The line of each #elif and #else of a (raw) text: the arms that blank() does not read."""
    return [text.count("\n", 0, match.start()) + 1
            for match in re.finditer(r"^[ \t]*#[ \t]*(?:elif|else)\b", text, re.M)]


PAIRS = {"(": ")", "[": "]", "{": "}"}
BRACKETS = re.compile(r"[()\[\]{}]")


def match_close(text, i):
    """The offset of the bracket that closes the one at offset i; -1 when none does."""
    depth = 0
    for match in BRACKETS.finditer(text, i):
        depth += 1 if match.group(0) in PAIRS else -1
        if depth == 0:
            return match.start()
    return -1


def match_open(text, i):
    """The offset of the bracket that opens the one that closes at offset i; -1 when none does."""
    depth = 0
    for j in range(i, -1, -1):
        c = text[j]
        if c in ")]}":
            depth += 1
        elif c in "([{":
            depth -= 1
            if depth == 0:
                return j
    return -1


def back(text, i):
    """The offset after the last character before offset i that is not a space."""
    while i > 0 and text[i - 1].isspace():
        i -= 1
    return i


def word_start(text, end):
    """The offset where the name that ends at offset end starts (end when none does)."""
    i = end
    while i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_"):
        i -= 1
    return i


def link_before(text, i):
    """The member or scope operator that ends before offset i (spaces passed over): ".", "->",
    "::" or ""."""
    i = back(text, i)
    if text[i - 2:i] in ("->", "::"):
        return text[i - 2:i]
    return "." if text[i - 1:i] == "." else ""


def split_top(text):
    """The parts of a parameter or argument list between its top-level commas."""
    parts, depth, angle, start = [], 0, 0, 0
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and word_start(text, back(text, i)) < back(text, i) and text[i + 1:i + 2] not in ("<", "=") \
                and re.match(r"\s*[\w:]", text[i + 1:i + 40]):
            angle += 1
        elif c == ">" and angle and text[i - 1] != "-" and text[i + 1:i + 2] != "=":
            angle -= 1
        elif c == "," and depth == 0 and angle == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return parts


def arity(params):
    """(fewest, most) arguments a parameter list takes."""
    text = params.strip()
    if not text or text == "void":
        return 0, 0
    parts = split_top(text)
    defaults = sum(1 for part in parts if re.search(r"(?<![=!<>])=(?!=)", part))
    return len(parts) - defaults, len(parts)


def argument_count(args):
    text = args.strip()
    return 0 if not text else len(split_top(text))


def type_name(text):
    """The class a declared type names, without namespaces, qualifiers and references; a pointer
    wrapper as "Wrapper<Class>"; None for none."""
    text = re.sub(r"\b(?:const|volatile|mutable|static|constexpr|inline|virtual|explicit|typename|struct|class)\b",
                  " ", text or "")
    wrapped = re.search(r"\b(\w+)\s*<\s*((?:\w+\s*::\s*)*\w+)\s*>\s*[&*]*\s*$", text)
    if wrapped and wrapped.group(1) in POINTERS:
        inner = re.split(r"[\s:]+", wrapped.group(2))[-1]
        return f"{wrapped.group(1)}<{inner}>"
    text = re.sub(r"<.*>", "", text)
    name = re.search(r"(\w+)\s*[&*\s]*$", text)
    return name.group(1) if name and name.group(1) not in KEYWORDS else None


def through(cls, arrow):
    """The class an expression of the type is used as: after `->` a wrapper's object, else the
    wrapper itself."""
    wrapped = re.fullmatch(r"(\w+)<(\w+)>", cls or "")
    if wrapped:
        return wrapped.group(2) if arrow else wrapped.group(1)
    return cls


class Method:
    def __init__(self, cls, name, params, const, static, access, returns, body):
        self.cls, self.name, self.params = cls, name, params
        self.low, self.high = arity(params)
        self.const, self.static, self.access = const, static, access
        self.returns = returns
        self.body = body
        # The file whose body it is, and the body's offset there.
        self.file = None
        self.at = None
        # Pure, defaulted: a function without a body of its own.
        self.defined = False
        # Set by the gate check: whether the function changes the game, and the call that does.
        self.changes = False
        self.why = ""

    def takes(self, count):
        return self.low <= count <= self.high

    def __str__(self):
        return f"{self.cls}::{self.name}"


class Class:
    def __init__(self, name, bases, path, namespace=False):
        self.name, self.bases, self.path = name, bases, path
        # A namespace's functions, held as static members.
        self.namespace = namespace
        self.methods = []
        # Data member -> declared type text.
        self.fields = {}
        # Type alias -> the class it names.
        self.aliases = {}
        # (line, why) of the statements of its body the reader cannot read.
        self.unread = []


# What may stand between `class` and its name: attributes, alignas, and an export macro (a name in
# capitals, with or without arguments).
DECORATION = (r"(?:\[\[[^\]]*\]\]|alignas\s*\((?:[^()]|\([^()]*\))*\)|__attribute__\s*\(\((?:[^()]|\([^()]*\))*\)\)"
              r"|__declspec\s*\((?:[^()]|\([^()]*\))*\)|[A-Z][A-Z0-9_]*\b(?:\s*\((?:[^()]|\([^()]*\))*\))?)")
CLASS_HEAD = re.compile(rf"\b(class|struct)\s+(?:{DECORATION}\s*)*(\w+)\s*(?:final\s*)?(:[^{{}};]*)?\{{")
# Any class definition's head, read or not: the check compares the two to find the heads it cannot
# read. Not a template's parameter (`<class T`) nor an elaborated type (`class X*`, `class X;`).
ANY_CLASS_HEAD = re.compile(r"(?<![<,\w])(?<![<,]\s)(?<!\benum\s)\b(class|struct)\b(?=[^;{}=]*\{)")
# What may follow a function's parameters before its body or its end: qualifiers, a noexcept with
# its condition, attributes and a trailing result type.
QUALIFIER = (r"(?:const|volatile|override|final|noexcept(?:\s*\((?:[^()]|\([^()]*\))*\))?|throw\s*\(\s*\)|&&|&"
             r"|\[\[[^\]]*\]\]|__attribute__\s*\(\((?:[^()]|\([^()]*\))*\)\)"
             r"|->\s*(?:\w+\s*::\s*)*\w+(?:\s*<[^;{}()]*>)?[\s*&]*)")
ACCESS = re.compile(r"\s*(public|protected|private)\s*:(?!:)")
NESTED = re.compile(r"\s*(?:template\s*<[^;{]*>\s*)?(?:class|struct|union|enum)\b")
FUNCTION_HEAD = re.compile(rf"\)(?:\s*{QUALIFIER})*\s*$")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*([\w:\s<>]+?)\s*;")


def statements(body):
    """(access label, None, None, offset) or (None, declaration, inline body or None, offset) for
    each statement at the top level of a class body; nested types are passed over (they are classes
    of their own). A braced body after a function's head that the reader cannot read comes back as
    the body False."""
    i, n = 0, len(body)
    while i < n:
        label = ACCESS.match(body, i)
        if label:
            yield label.group(1), None, None, i
            i = label.end()
            continue
        j, inline = i, None
        while j < n and body[j] != ";":
            c = body[j]
            if c in "([":
                end = match_close(body, j)
                j = n if end < 0 else end + 1
                continue
            if c == "{":
                end = match_close(body, j)
                end = n - 1 if end < 0 else end
                head = body[i:j]
                if NESTED.match(head):
                    j = body.find(";", end)
                    j = n if j < 0 else j
                    break
                constructor = re.search(r"\)\s*:(?!:)", head)
                if (constructor and head.rstrip()[-1:] in ")}") or (not constructor and FUNCTION_HEAD.search(head)):
                    inline = (head, body[j + 1:end])
                    j = end
                    break
                if looks_like_function(head):
                    inline = (head, False)
                    j = end
                    break
                j = end + 1
                continue
            j += 1
        if inline:
            yield None, inline[0], inline[1], i
        elif body[i:j].strip() and not NESTED.match(body[i:j]):
            yield None, body[i:j], None, i
        i = j + 1


def looks_like_function(head):
    """Whether a statement's head before a brace has a parameter list before any `=` (a function's
    head, not a braced initializer)."""
    depth = 0
    for c in head:
        if c == "=" and depth == 0:
            return False
        if c == "(" and depth == 0:
            return True
        depth += 1 if c in "<[" else -1 if c in ">]" else 0
    return False


def declaration(cls, text, body, access):
    """Adds the member function, data member or type alias that the statement declares; returns
    why it cannot read the statement, None when it can."""
    text = re.sub(r"\[\[.*?\]\]", " ", text)
    alias = ALIAS.match(text.strip() + ";")
    if alias:
        cls.aliases[alias.group(1)] = type_name(alias.group(2))
        return None
    if re.match(r"\s*(?:friend|using|typedef|static_assert)\b", text):
        return None
    template = re.match(r"\s*template\s*<", text)
    if template:
        close = template.end()
        depth = 1
        while close < len(text) and depth:
            depth += {"<": 1, ">": -1}.get(text[close], 0)
            close += 1
        text = " " * close + text[close:]
    if re.search(r"\boperator\b", text):
        return None  # an operator, which the check does not judge
    if body is False:
        return "a member function whose head the reader cannot read"
    depth = 0
    for i, c in enumerate(text):
        if c == "=" and depth == 0 and text[i + 1:i + 2] != "=":
            break
        if c == "(" and depth == 0:
            name = re.search(r"(~?)(\w+)\s*$", text[:i])
            if name and (name.group(1) or name.group(2) == cls.name or re.search(r"\boperator\b", text[:i])):
                return None
            if name and re.fullmatch(r"[A-Z0-9_]+", name.group(2)) and not text[:name.start()].strip():
                return None  # a macro, which declares no member the reader knows of
            if not name or name.group(2) in KEYWORDS:
                return "a member whose name the reader cannot find"
            end = match_close(text, i)
            tail = text[end + 1:]
            if re.search(r"=\s*delete\b", tail):
                return None
            if not re.fullmatch(rf"(?:\s*{QUALIFIER})*\s*(?:=\s*(?:0|default))?\s*", tail):
                return "a member function whose qualifiers the reader cannot read"
            prefix = text[:name.start()]
            cls.methods.append(Method(cls.name, name.group(2), text[i + 1:end],
                                      bool(re.match(r"\s*const\b", tail)),
                                      bool(re.search(r"\bstatic\b", prefix)), access,
                                      type_name(re.sub(r"\b(?:virtual|static|inline|constexpr|explicit)\b", " ",
                                                       prefix)),
                                      body))
            cls.methods[-1].defined = bool(re.search(r"=\s*(?:0|default)\s*$", tail))
            return None
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
    field = re.search(r"(\w+)\s*(?:\[[^\]]*\])*\s*(?:=.*|\{.*\})?$", text.strip(), re.S)
    if field and field.group(1) not in KEYWORDS:
        cls.fields[field.group(1)] = text.strip()[:field.start()]
        return None
    return "a member the reader cannot read"


def classes_of(text, path):
    """The classes a (blanked) header declares, nested ones included."""
    found = []
    for head in CLASS_HEAD.finditer(text):
        if re.search(r"\benum\s*$", text[max(0, head.start() - 12):head.start()]):
            continue
        start = head.end() - 1
        end = match_close(text, start)
        if end < 0:
            continue
        bases = []
        for base in split_top(head.group(3)[1:]) if head.group(3) else []:
            base = re.sub(r"<.*", "", base)
            base = re.sub(r"\b(?:public|protected|private|virtual)\b", " ", base).strip()
            if base:
                bases.append(re.split(r"[\s:]+", base)[-1])
        cls = Class(head.group(2), bases, path)
        access = "private" if head.group(1) == "class" else "public"
        for label, statement, body, offset in statements(text[start + 1:end]):
            if label:
                access = label
                continue
            why = declaration(cls, statement, body, access)
            if why:
                at = start + 1 + offset + len(statement) - len(statement.lstrip())
                cls.unread.append((line_of(text, at), f"{why}: {' '.join(statement.split())[:80]}"))
        found.append(cls)
    return found


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def unread_heads(text):
    """(line, why) of what a (blanked) header holds that classes_of() cannot read: a class head it
    does not recognise, a bracket that no bracket closes."""
    found = []
    read = {head.start() for head in CLASS_HEAD.finditer(text)}
    for head in ANY_CLASS_HEAD.finditer(text):
        if head.start() not in read:
            line = text[head.start():text.find("{", head.start())]
            found.append((line_of(text, head.start()),
                          f"a class head the reader cannot read: {' '.join(line.split())[:80]}"))
    found += unbalanced(text)
    return found


def unbalanced(text):
    """(line, why) of the brackets of a (blanked) text that do not pair."""
    stack = []
    for match in BRACKETS.finditer(text):
        c = match.group(0)
        if c in PAIRS:
            stack.append(match)
        elif stack and PAIRS[stack[-1].group(0)] == c:
            stack.pop()
        else:
            return [(line_of(text, match.start()), f"a '{c}' that no bracket opens: the reader cannot read the text")]
    if stack:
        return [(line_of(text, stack[-1].start()), f"a '{stack[-1].group(0)}' that no bracket closes: the reader "
                                                   f"cannot read the text")]
    return []


NAMESPACE = re.compile(r"\bnamespace\s+([\w:]+)\s*\{")
FUNCTION = re.compile(r"((?:[\w:]+(?:\s*<[^;(){}]*>)?[\s*&]+)+?)(\w+)\s*\(")


def hollow(text):
    """The text with the bodies of its classes blanked."""
    for head in CLASS_HEAD.finditer(text):
        end = match_close(text, head.end() - 1)
        if end > 0:
            text = text[:head.start()] + re.sub(r"[^\n]", " ", text[head.start():end + 1]) + text[end + 1:]
    return text


def namespace_functions(text, path):
    """Pseudo-classes named after the namespaces of a (blanked) header that hold the functions it
    declares outside classes, as static members."""
    text = hollow(text)
    found = []
    for head in NAMESPACE.finditer(text):
        end = match_close(text, head.end() - 1)
        body = text[head.end():end]
        cls = Class(re.split(r"::", head.group(1))[-1], [], path, namespace=True)
        i = 0
        while True:
            match = FUNCTION.search(body, i)
            if not match:
                break
            close = match_close(body, match.end() - 1)
            if close < 0:
                break
            name = match.group(2)
            tail = re.match(rf"(?:\s*{QUALIFIER})*\s*([;{{])", body[close + 1:])
            if name in KEYWORDS or not tail or re.fullmatch(r"[A-Z0-9_]+", name) or \
                    re.search(r"\b(?:return|operator|using|namespace)\b", match.group(1)):
                i = match.end()
                continue
            inline = None
            after = close + 1 + tail.end()
            if tail.group(1) == "{":
                brace = after - 1
                inline = body[brace + 1:match_close(body, brace)]
                after = match_close(body, brace) + 1
            cls.methods.append(Method(cls.name, name, body[match.end():close], False, True, "public",
                                      type_name(match.group(1)), inline))
            i = after
        if cls.methods:
            found.append(cls)
    return found


DEFINITION = re.compile(r"\b(\w+)\s*::\s*(~?\w+)\s*\(")
DEFINED = re.compile(rf"(?:\s*{QUALIFIER})*\s*(?::(?!:)(?:[^;{{]*\w\s*\{{[^{{}}]*\}})*[^;{{]*)?\{{")


AFTER_PARAMETERS = re.compile(rf"((?:\s*{QUALIFIER})*)\s*\{{")


def attach_bodies(text, classes, path):
    """Gives the member functions that a (blanked) source file defines their bodies; returns (line,
    why) of each definition of a member of the classes that it cannot read or match to a declared
    member."""
    unread = []
    blocks = function_blocks(text)
    starts = [start for start, _ in blocks]
    for head in DEFINITION.finditer(text):
        cls = classes.get(head.group(1))
        if cls is None:
            continue
        k = bisect.bisect_right(starts, head.start()) - 1
        if k >= 0 and head.start() < blocks[k][1]:
            continue  # a call in a body
        before = text[back(text, head.start()) - 1:back(text, head.start())]
        if before and before not in "*&>:;}" and not before.isalnum() and before != "_":
            continue  # a call in an initializer outside functions
        name = head.group(2)
        close = match_close(text, head.end() - 1)
        line = line_of(text, head.start())
        if close < 0:
            unread.append((line, f"{cls.name}::{name}: a definition whose parameters no bracket closes"))
            continue
        if name in (cls.name, "~" + cls.name):
            continue  # a constructor or destructor, which the check does not judge
        after = AFTER_PARAMETERS.match(text, close + 1)
        if not after:
            if not re.match(r"\s*;", text[close + 1:close + 80]):
                unread.append((line, f"{cls.name}::{name}: a definition whose qualifiers the reader cannot read"))
            continue
        brace = after.end() - 1
        body = text[brace + 1:match_close(text, brace)]
        count = arity(text[head.end():close])[1]
        const = bool(re.match(r"\s*const\b", after.group(1)))
        for method in cls.methods:
            if method.name == name and method.const == const and method.high == count and method.body is None:
                method.body, method.file, method.at = body, path, brace + 1
                break
        else:
            unread.append((line, f"{cls.name}::{name}: a definition that matches no member the reader read of its "
                                 f"class ({count} parameter(s){', const' if const else ''})"))
    return unread


def function_blocks(text):
    """(start, end) of the outermost braces of a (blanked) text that are not a namespace's."""
    found, stack = [], []
    for match in re.finditer(r"[{}]", text):
        if match.group(0) == "{":
            head = text[max(0, match.start() - 120):match.start()]
            space = bool(re.search(r"(?:\bnamespace(?:\s+[\w:]+)?|\bextern\s*\"[^\"]*\")\s*$", head))
            if not space and all(stack):
                found.append([match.start(), len(text)])
            stack.append(space)
        elif stack:
            stack.pop()
            if all(stack) and found and found[-1][1] == len(text):
                found[-1][1] = match.start()
    return [tuple(block) for block in found]


FREE_FUNCTION = re.compile(r"^[ \t]*((?:(?!(?:return|else|new|delete|throw|case|goto)\b)[A-Za-z_][\w:]*"
                           r"(?:\s*<[^;(){}]*>)?[\s*&]+)+?)(\w+)\s*\(([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*)\)\s*"
                           rf"(?:{QUALIFIER}\s*)*([{{;])", re.M)


def attach_free_bodies(text, namespaces, path):
    """Gives the functions of the namespaces the bodies a (blanked) source file defines for them;
    the file's other functions (its own helpers) come back as a pseudo-class named after it."""
    by_name = {}
    for cls in namespaces:
        for method in cls.methods:
            by_name.setdefault(method.name, []).append(method)
    local = Class(path, [], path, namespace=True)
    for match in FREE_FUNCTION.finditer(text):
        if match.group(4) != "{":
            continue
        count = arity(match.group(3))[1]
        brace = match.end() - 1
        body = text[brace + 1:match_close(text, brace)]
        declared = [m for m in by_name.get(match.group(2), []) if m.high == count and m.body is None]
        if declared:
            declared[0].body, declared[0].file, declared[0].at = body, path, brace + 1
        else:
            method = Method(path, match.group(2), match.group(3), False, True, "local", type_name(match.group(1)), body)
            method.file, method.at = path, brace + 1
            local.methods.append(method)
    return local


def helpers(text):
    """Name -> the class its result names, of the functions a (blanked) file declares or defines
    outside classes (its own helpers)."""
    found = {}
    for match in FREE_FUNCTION.finditer(text):
        if match.group(2) not in KEYWORDS:
            found.setdefault(match.group(2), type_name(match.group(1)))
    return found


DECLARED = re.compile(r"(?<![\w.>:])(?:const\s+)?((?:\w+\s*::\s*)*\w+)(\s*<[^;(){}<>]*(?:<[^;(){}<>]*>[^;(){}<>]*)*>)?"
                      r"\s*(?:const\s*)?[&*]*\s*(?<![\w])(\w+)\s*(?=[=;({\[,)]|:(?!:))")


def declarations(text):
    """(offset, name, declared type) of the variables and parameters a (blanked) text declares; the
    type of one declared `auto` is ("auto", the offset after its name)."""
    found = []
    for match in DECLARED.finditer(text):
        kind = re.split(r"[\s:]+", match.group(1))[-1]
        if kind in ("return", "else", "case", "new", "delete", "throw", "goto", "using", "typename", "template",
                    "operator", "namespace", "struct", "class", "enum", "public", "private", "protected") \
                or match.group(3) in KEYWORDS:
            continue
        named = "auto" if kind == "auto" else type_name(match.group(1) + (match.group(2) or ""))
        found.append((match.start(3), match.group(3), ("auto", match.end(3)) if named == "auto" else named))
    return found


STATEMENT_HEADS = {"for", "if", "while", "switch", "catch"}


def scope_ends(text, offsets):
    """For each of the (sorted) offsets of declarations, the offset where the declaration's scope
    ends: the end of its block, or for one in the head of a for, if, while, switch or catch, the
    end of the statement that head governs."""
    pairs, stack = {}, []
    for match in BRACKETS.finditer(text):
        if match.group(0) in PAIRS:
            stack.append(match.start())
        elif stack:
            pairs[stack.pop()] = match.start()
    ends, stack, k = [], [], 0
    brackets = list(BRACKETS.finditer(text))
    for offset in offsets:
        while k < len(brackets) and brackets[k].start() < offset:
            if brackets[k].group(0) in PAIRS:
                stack.append(brackets[k].start())
            elif stack:
                stack.pop()
            k += 1
        end = len(text)
        if stack and text[stack[-1]] == "(":
            head = text[word_start(text, back(text, stack[-1])):back(text, stack[-1])]
            close = pairs.get(stack[-1], len(text))
            if head in STATEMENT_HEADS:
                governed = re.compile(r"\s*(\S)").match(text, close + 1)
                if governed and governed.group(1) == "{":
                    end = pairs.get(governed.start(1), len(text))
                else:
                    semicolon = text.find(";", close)
                    end = len(text) if semicolon < 0 else semicolon
                ends.append(end)
                continue
        braces = [o for o in stack if text[o] == "{"]
        if braces:
            end = pairs.get(braces[-1], len(text))
        ends.append(end)
    return ends


def spans(text):
    """(start, end, class or None) of the class bodies and function definitions of a (blanked)
    file; a definition's span starts at its parameters."""
    found = []
    for head in CLASS_HEAD.finditer(text):
        end = match_close(text, head.end() - 1)
        if end > 0:
            found.append((head.end(), end, head.group(2)))
    for head in DEFINITION.finditer(text):
        close = match_close(text, head.end() - 1)
        after = DEFINED.match(text, close + 1) if close > 0 else None
        if after:
            found.append((head.end(), match_close(text, after.end() - 1), head.group(1)))
    for match in FREE_FUNCTION.finditer(text):
        if match.group(4) == "{":
            found.append((match.start(3), match_close(text, match.end() - 1), None))
    return found


class Reader:
    """Tells the classes of the objects one (blanked) text makes its calls on, from its own
    declarations and helpers and the classes and namespace functions of the tree."""

    def __init__(self, text, classes, aliases, functions, own_class=None):
        self.text = text
        self.classes = classes
        self.functions = functions
        self.aliases = dict(aliases)
        self.aliases.update({alias: type_name(named) for alias, named in ALIAS.findall(text)})
        self.helpers = {name: self.alias(cls) for name, cls in helpers(text).items()}
        self.spans = [(0, len(text), own_class)] if own_class else spans(text)
        self.variables = {}
        found = declarations(text)
        ends = scope_ends(text, [offset for offset, _, _ in found])
        for (offset, name, cls), end in zip(found, ends):
            self.variables.setdefault(name, ([], [], []))
            self.variables[name][0].append(offset)
            self.variables[name][1].append(cls if isinstance(cls, tuple) else self.alias(cls))
            self.variables[name][2].append(end)
        self.lineages = {}
        self.inferring = set()

    def alias(self, cls):
        wrapped = re.fullmatch(r"(\w+)<(\w+)>", cls or "")
        if wrapped:
            return f"{wrapped.group(1)}<{self.aliases.get(wrapped.group(2), wrapped.group(2))}>"
        return self.aliases.get(cls, cls)

    def lineage(self, name):
        """The class and its bases, nearest first."""
        if name not in self.lineages:
            seen, todo = [], [name]
            while todo:
                cls = todo.pop(0)
                if cls in self.classes and cls not in seen:
                    seen.append(cls)
                    todo.extend(self.classes[cls].bases)
            self.lineages[name] = seen
        return self.lineages[name]

    def methods(self, cls, name):
        return [m for c in self.lineage(cls) for m in self.classes[c].methods if m.name == name]

    def field(self, cls, name):
        for c in self.lineage(cls):
            if name in self.classes[c].fields:
                return self.alias(type_name(self.classes[c].fields[name]))
        return None

    def scope(self, offset):
        """(start, class) of the innermost class body or function that holds the offset."""
        inner = (0, None)
        for start, end, cls in self.spans:
            if start <= offset < end and start >= inner[0]:
                inner = (start, cls)
        return inner

    def variable(self, name, at):
        """The declared type of the name's nearest declaration before the offset in its function,
        else of its class's member, else of a declaration before it outside functions."""
        start, own = self.scope(at)
        if name in self.variables:
            offsets, types, ends = self.variables[name]
            k = bisect.bisect_left(offsets, at) - 1
            # A declaration whose block has ended (a name shadowed in an inner block) is passed over.
            while k >= 0 and offsets[k] >= start:
                if ends[k] > at:
                    return self.inferred(types[k])
                k -= 1
        found = self.field(own, name) if own else None
        if found is None and name in self.variables:
            offsets, types, ends = self.variables[name]
            k = bisect.bisect_left(offsets, at) - 1
            if k >= 0 and self.scope(offsets[k])[0] == 0:
                return self.inferred(types[k])
        return found

    def inferred(self, cls):
        """The type of a declaration: for one declared `auto`, the type of its initializer."""
        if not isinstance(cls, tuple):
            return cls
        after = cls[1]
        if after in self.inferring:
            return None
        initializer = re.compile(r"\s*=\s*").match(self.text, after)
        if not initializer:
            return None
        end, depth = initializer.end(), 0
        while end < len(self.text):
            c = self.text[end]
            if c in "([{":
                close = match_close(self.text, end)
                if close < 0:
                    return None
                end = close + 1
                continue
            if c in ";,)}":
                break
            end += 1
        self.inferring.add(after)
        try:
            return self.receiver(end)
        finally:
            self.inferring.discard(after)

    def object_of(self, at):
        """The class of the object that the call whose name starts at offset at is made on."""
        link = link_before(self.text, at)
        return through(self.receiver(back(self.text, at) - len(link)), link == "->")

    def receiver(self, end):
        """The declared type of the expression that ends at offset end (a pointer wrapper as
        "Wrapper<Class>"); None when it cannot be told."""
        text = self.text
        i = back(text, end)
        if i == 0:
            return None
        c = text[i - 1]
        if c == ")":
            start = match_open(text, i - 1)
            if start < 0:
                return None
            h = back(text, start)
            if text[h - 1:h] == ">":
                depth, k = 0, h - 1
                for k in range(h - 1, -1, -1):
                    depth += {">": 1, "<": -1}.get(text[k], 0)
                    if depth == 0:
                        break
                cast = text[word_start(text, back(text, k)):back(text, k)]
                return self.alias(type_name(text[k + 1:h - 1])) if cast.endswith("_cast") else None
            w = word_start(text, h)
            if w == h:
                inner = self.receiver(i - 1)
                # `(*object)` reaches what the object points to.
                return through(inner, True) if text[start + 1:i - 1].lstrip().startswith("*") else inner
            name = text[w:h]
            if name in KEYWORDS:
                return None
            return self.result(name, w, argument_count(text[start + 1:i - 1]))
        if c == "}":
            # A temporary made with braces: `Game::Instance{id}`.
            start = match_open(text, i - 1)
            h = back(text, start) if start >= 0 else 0
            name = text[word_start(text, h):h]
            return name if name in self.classes else None
        if c == "]":
            start = match_open(text, i - 1)
            base = self.receiver(start) if start > 0 else None
            return None if base is None or re.sub(r"<.*", "", base) in CONTAINERS else base
        w = word_start(text, i)
        if w == i:
            return None
        name = text[w:i]
        if name == "this":
            return self.scope(w)[1]
        link = link_before(text, w)
        if link in (".", "->"):
            owner = through(self.receiver(back(text, w) - len(link)), link == "->")
            return self.field(owner, name) if owner else None
        if link == "::":
            return None
        return self.variable(name, w)

    def result(self, name, at, count):
        """The declared type of what the call of the name at offset at returns (for a class name,
        the object it makes)."""
        text = self.text
        link = link_before(text, at)
        if link == "::":
            end = back(text, back(text, at) - 2)
            owner = text[word_start(text, end):end]
            if owner in self.classes:
                found = [m.returns for m in self.methods(owner, name) if m.takes(count)]
                if found and through(self.alias(found[0]), True) in self.classes:
                    return self.alias(found[0])
                # A singleton's getter hands out the class itself.
                if name == "Instance" and count == 0:
                    return owner
            # A qualified class's temporary (`Game::Instance(id)`), whatever the qualifier.
            return name if name in self.classes else None
        elif link in (".", "->"):
            wrapper = self.receiver(back(text, at) - len(link))
            unwrapped = re.fullmatch(r"(\w+)<(\w+)>", wrapper or "")
            if link == "." and unwrapped and name in UNWRAP:
                return unwrapped.group(2)
            owner = through(wrapper, link == "->")
            found = [m for m in self.methods(owner, name) if m.takes(count)] if owner else []
            return self.alias(found[0].returns) if found else None
        # The file's own function hides a class of its name.
        if link == "" and name in self.helpers:
            return self.helpers[name]
        if name in self.classes:
            return name
        own = self.scope(at)[1]
        found = [m for m in self.methods(own, name) if m.takes(count)] if own and link == "" else []
        found += [m for m in self.functions.get(name, []) if m.takes(count)]
        return self.alias(found[0].returns) if found else None


def call_sites(text):
    """(offset of the name, name, kind, argument count, offset of the closing parenthesis) of each
    call in a (blanked) text; kind is "." for a call on an object (`.` or `->`), the qualifier for
    `X::name(`, or "" for a plain call."""
    for match in re.finditer(r"\b([A-Za-z_]\w*)\s*\(", text):
        name = match.group(1)
        if name in KEYWORDS:
            continue
        close = match_close(text, match.end() - 1)
        if close < 0:
            continue
        count = argument_count(text[match.end():close])
        link = link_before(text, match.start())
        end = back(text, match.start())
        if link in (".", "->"):
            yield match.start(), name, ".", count, close
        elif link == "::":
            qualifier_end = back(text, end - 2)
            yield match.start(), name, text[word_start(text, qualifier_end):qualifier_end] or "::", count, close
        elif end == 0 or text[end - 1] in "(,;{}=!&|?:+-*/<>[%^~" or text[word_start(text, end):end] == "return":
            yield match.start(), name, "", count, close


def expression_start(text, at):
    """The offset where the expression whose last call's name starts at offset at begins: the
    chain of objects, calls and qualifiers it is called on."""
    i = at
    while True:
        link = link_before(text, i)
        if not link:
            return i
        j = back(text, back(text, i) - len(link))
        while text[j - 1:j] in (")", "]", "}"):
            j = match_open(text, j - 1)
            if j < 0:
                return i
            j = back(text, j)
        if text[j - 1:j] == ">":
            depth = 0
            for k in range(j - 1, -1, -1):
                depth += {">": 1, "<": -1}.get(text[k], 0)
                if depth == 0:
                    j = back(text, k)
                    break
        i = word_start(text, j)

# -*- coding: utf-8 -*-
# The ztsetup module for Ansible: the settings of a till's ZT.CNF, applied by
# the ztsetup program of that till. Every rule of a setting is the program's:
# the module asks it what a change would leave in ZT.CNF by making the change
# on a private copy of the file, and writes the real one only when that copy
# differs from it.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: ztsetup
short_description: Settings of a ZETA TILL (its ZT.CNF), by ztsetup's own rules
description:
  - Sets the settings of the ZT.CNF in a folder of the till, through the
    ztsetup program installed there (C(ztsetup --set)), so that each value is
    taken by the rules of the set-up screen that edits it, and saved as the
    screens save.
  - Idempotent. The change is first made on a private copy of ZT.CNF in a
    temporary folder of the till; the real file is written only when the copy
    differs from it, so a value the program stores in another form (padded,
    in upper case, C(0) for an empty number) is no change the second time.
  - Supports check mode (the copy is made and compared, the real file is not
    written) and diff mode (the settings before and after, as the
    C(NAME=VALUE) lines of C(ztsetup --show)).
  - One refused value refuses them all. The task fails with ztsetup's own
    message, which names the setting and the rule, and ZT.CNF is not written.
    So does an unknown name, with the names it may have meant; every name is
    taken as a setting's, never as an option of ztsetup, whatever it begins
    with.
  - A line of ZT.CNF that no screen could have left there (as
    C(ztsetup --check) reports it), and that the task does not set, is named
    in a warning.
  - Every setting and its rule are in the manual page ztsetup(1) and in
    C(ztsetup --help).
version_added: "1.0.0"
author: ztsetup developers
requirements:
  - ztsetup on the till, with C(--show --json)
  - python3 on the till
options:
  dir:
    description:
      - The folder of ZT.CNF on the till (ztsetup's C(-C DIR)).
      - It must exist; the task fails naming it when it does not.
    type: path
    required: true
  settings:
    description:
      - The settings to set, by the names of C(ztsetup --set) (any case) and
        with the values it takes, in the form that C(ztsetup --show) prints
        (C(\\) for a backslash, C(\xNN) for the byte NN).
      - C(PrintSet) takes a letter, C(A) to C(F), which sets C(FormRuleChar),
        C(FormLeftChar) and C(FormRightChar) together.
      - Values are text. Quote numbers, rates and words such as C(Yes) in
        YAML (C("0123"), C(".0625"), C("Yes")), since unquoted YAML turns them into
        something else before the module sees them (C(0123) into the octal
        number 83, C(.0625) into 0.0625, C(Yes) into true, an empty value into
        null), and the task fails for such a value, saying what to quote.
      - Only C(TaxOnLabor) and C(TaxOnShipping) take YAML's C(true) and
        C(false) unquoted, as C(TRUE) and C(FALSE).
      - A tax rate whose text reads as another number (C(0,07) reads as 0,
        C($.05) as 0) fails the task unless C(as_typed) is true, or unless
        ZT.CNF holds it already.
      - Besides the 30 settings, C(PrintSet) takes a letter; so there are 31
        names.
      - Settings not given keep their values. Without any, the task only
        creates ZT.CNF (see C(create)) and reports the settings.
    type: dict
    default: {}
  create:
    description:
      - Where the folder has no ZT.CNF, start from ztsetup's defaults and
        write a new one.
      - When false, a folder without ZT.CNF fails the task and nothing is
        written.
    type: bool
    default: true
  as_typed:
    description:
      - Store a tax rate whose text reads as another number as it is typed,
        as the screen stores it, with a warning of the number it reads as
        (ztsetup's C(--as-typed)).
    type: bool
    default: false
  backup:
    description:
      - Before ZT.CNF is changed, keep a copy of it beside it, its name the
        file's with a time stamp, as other modules' C(backup) does; its path
        is returned as C(backup_file).
    type: bool
    default: false
  binary:
    description:
      - The ztsetup program on the till, a name looked up on its C(PATH) or a
        path.
    type: str
    default: ztsetup
notes:
  - The temporary folder is made with the till's C(TMPDIR) (C(/tmp) without
    it) and removed at the end of the task.
  - Values reach ztsetup as one argument each, so no character of a value can
    be taken for another setting; a control character in a value is refused
    by ztsetup.
attributes:
  check_mode:
    description: Can run in check mode and return changed status prediction without modifying target.
    support: full
  diff_mode:
    description: Will return details on what has changed (or possibly needs changing in check mode), when in diff mode.
    support: full
  platform:
    description: Target OS/families that can be operated against.
    support: N/A
    platforms: posix
"""

EXAMPLES = r"""
- name: The settings of every till
  ztsetup:
    dir: /srv/till
    settings:
      SalesTaxRate: ".0625"
      TaxOnShipping: true
      PrintSet: D
      StartInvoiceNumber: "999"
      SalesCategoryName1: Parts
      PaymentTerms1: NET 30 DAYS

- name: The rate of each till, from the inventory (host_vars/till7.yml says zt_rate)
  ztsetup:
    dir: /srv/till
    settings:
      SalesTaxRate: "{{ zt_rate }}"

- name: A ZT.CNF that must already be there, with ztsetup from /opt, the old one kept
  ztsetup:
    dir: /srv/till
    create: false
    backup: true
    binary: /opt/zt/bin/ztsetup
    settings:
      InvoiceCopies: "2"

- name: Report the settings as they stand, on a till that has a ZT.CNF
  ztsetup:
    dir: /srv/till
    create: false
  register: till
- ansible.builtin.debug:
    msg: "{{ inventory_hostname }}: rate {{ till.settings.SalesTaxRate }}"
"""

RETURN = r"""
settings:
  description:
    - Every setting of ZT.CNF after the task, by name in the order of its 30
      lines, as C(ztsetup --show --json) gives them (the characters
      themselves, not the escaped form of C(--show) and of C(settings)), and
      last C(PrintSet), the letter of the print characters' set, or null
      where they are of none. In check mode, the settings the task would
      leave.
  returned: success
  type: dict
  sample:
    SalesCategoryName1: "Parts"
    StartInvoiceNumber: "999"
    TaxOnShipping: "TRUE"
    SalesTaxRate: ".0625"
    PrintSet: "D"
backup_file:
  description: The copy of ZT.CNF as it was, kept with C(backup).
  returned: changed, with backup, where there was a ZT.CNF
  type: str
  sample: /srv/till/ZT.CNF.12345.2027-01-04@05:20:00~
diff:
  description:
    - The C(NAME=VALUE) lines of C(ztsetup --show) before and after (before,
      none where there was no ZT.CNF), PrintSet's among them, in diff mode.
  returned: diff mode, on success
  type: dict
  sample:
    before: "SalesTaxRate=.05\n"
    after: "SalesTaxRate=.0625\n"
"""

import json
import os
import shutil
import tempfile

from ansible.module_utils.basic import AnsibleModule
from ansible.module_utils.common.text.converters import to_text

CONFIG_FILE = "ZT.CNF"
# The settings that take TRUE or FALSE, which YAML's true and false stand for.
FLAGS = ("taxonlabor", "taxonshipping")


def message_lines(text, work=None, folder=None):
    """The program's message as lines, the private copy's folder in them
    named as the till's own, and its options as the module's."""
    if work is not None:
        text = text.replace(work, folder)
    text = text.replace("--as-typed stores it", "as_typed: true stores it")
    return [line.strip() for line in text.splitlines() if line.strip()]


class Till:
    """The ztsetup program of this till, run on a folder of a ZT.CNF."""

    def __init__(self, module, program):
        self.module = module
        self.program = program
        # Where the private copy is, and the folder its messages stand for.
        self.work = None
        self.folder = None

    def attempt(self, folder, args):
        # The program reads and writes values in the encoding its locale
        # names; Ansible hands the module text, passed on as UTF-8.
        return self.module.run_command([self.program, "-C", folder] + args, environ_update={"LC_ALL": "C.UTF-8"})

    def fail(self, lines, **result):
        # One line, so that no message comes out with its line ends escaped.
        self.module.fail_json(msg="; ".join(lines), stderr_lines=lines, **result)

    def run(self, folder, args, allowed=(0,)):
        rc, out, err = self.attempt(folder, args)
        if rc not in allowed:
            lines = message_lines(err, self.work, self.folder)
            self.fail(lines or ["%s %s failed with status %d" % (self.program, args[0], rc)], rc=rc)
        return out, err

    def json(self, folder, args, allowed=(0,)):
        out, _ = self.run(folder, args, allowed)
        try:
            return json.loads(out)
        except ValueError:
            self.fail(["%s %s printed no JSON: %s" % (self.program, " ".join(args), out.strip())])

    def state(self, folder):
        """The settings of the folder's ZT.CNF, by name, and the NAME=VALUE
        lines of --show, in which a control character is written out, so
        that no byte of ZT.CNF reaches the terminal of a diff as one."""
        settings = self.json(folder, ["--show", "--json"])
        lines, _ = self.run(folder, ["--show"])
        return settings, lines

    def check_names(self, folder, names):
        """Fails on the first name that is none of the program's, with the
        program's own message and the names it may have meant."""
        known = set(name.lower() for name in self.json(folder, ["--show", "--json"]))
        for name in names:
            if name.lower() in known:
                continue
            rc, _, err = self.attempt(folder, ["--get=" + name])
            self.fail(message_lines(err) if rc == 2 else ["unknown setting %s" % json.dumps(name)])

    def faults(self, folder):
        """ZT.CNF's lines that no screen could have left, as --check names them."""
        report = self.json(folder, ["--check", "--json"], allowed=(0, 1))
        path = os.path.join(self.folder or folder, CONFIG_FILE)
        for fault in report.get("faults", []):
            lines = fault.get("lines") or []
            at = path
            if lines:
                at += ":%d" % lines[0] + ("-%d" % lines[1] if lines[1] > lines[0] else "")
            yield "%s: %s" % (at, fault.get("message", ""))

    def change(self, folder, assignments, as_typed):
        """Sets the assignments, or writes the defaults when there are none.
        Every word after "--" is a NAME=VALUE, whatever it begins with."""
        if not assignments:
            args = ["--defaults"]
        else:
            args = ["--set"] + (["--as-typed"] if as_typed else []) + ["--"] + assignments
        _, err = self.run(folder, args)
        return message_lines(err, self.work, self.folder)


def find_program(module, binary):
    if os.sep in binary:
        if os.path.isfile(binary) and os.access(binary, os.X_OK):
            return binary
        module.fail_json(msg="the program %s (binary) is not on this till, or not executable" % binary)
    program = module.get_bin_path(binary)
    if program is None:
        module.fail_json(
            msg="the program %s (binary) is not on this till: not found on its PATH (%s)"
            % (binary, os.environ.get("PATH", ""))
        )
    return program


def yaml_number(value):
    """A number as it was likely typed: .0625 for 0.0625."""
    text = repr(value)
    if text.startswith("0."):
        return text[1:]
    if text.startswith("-0."):
        return "-" + text[2:]
    return text


def value_text(name, value):
    """The text of a value, or ValueError saying what YAML made of it and
    what to quote."""
    if isinstance(value, bool):
        if name.lower() in FLAGS:
            return "TRUE" if value else "FALSE"
        raise ValueError(
            "%s: YAML read an unquoted yes, no, true, false, on or off as %s; quote the text to store, "
            "for example '%s'" % (name, "true" if value else "false", "Yes" if value else "No")
        )
    if value is None:
        raise ValueError("%s: YAML read the value as null (nothing, ~ or null); quote it: '' for an empty field" % name)
    if isinstance(value, float):
        text = yaml_number(value)
        raise ValueError("%s: YAML read %s as a number; quote it: '%s'" % (name, text, text))
    if isinstance(value, int):
        raise ValueError(
            "%s: YAML read %d as a number; quote it: '%d' (and a number with a leading 0, which YAML reads "
            "as octal, as typed: '0123')" % (name, value, value)
        )
    if isinstance(value, (dict, list)):
        raise ValueError("settings.%s takes one value, not %s" % (name, type(value).__name__))
    text = to_text(value)
    # No argument can carry it; ztsetup would refuse it as a control character.
    if "\0" in name + text:
        raise ValueError("settings.%s holds a NUL character, which no field takes" % name)
    return text


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def planned(till, folder, exists, assignments, as_typed):
    """What ZT.CNF would hold after the change, from the program run on a
    copy of it: (the bytes, their state, the faults left), or (None, None,
    the faults) for no change to make."""
    if exists and not assignments:
        return None, None, list(till.faults(folder))
    work = tempfile.mkdtemp(prefix="ztsetup-")
    till.work, till.folder = work, folder
    try:
        copy = os.path.join(work, CONFIG_FILE)
        if exists:
            try:
                shutil.copyfile(os.path.join(folder, CONFIG_FILE), copy)
            except (IOError, OSError) as error:
                till.module.fail_json(msg="cannot copy %s to %s: %s" % (os.path.join(folder, CONFIG_FILE), work, error))
        # The program's notes on the values (one cut to its field) are
        # worth seeing, once.
        for line in till.change(work, assignments, as_typed):
            till.module.warn(line)
        return read_bytes(copy), till.state(work), list(till.faults(work))
    finally:
        till.work = till.folder = None
        shutil.rmtree(work, ignore_errors=True)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            dir=dict(type="path", required=True),
            settings=dict(type="dict", default={}),
            create=dict(type="bool", default=True),
            as_typed=dict(type="bool", default=False),
            backup=dict(type="bool", default=False),
            binary=dict(type="str", default="ztsetup"),
        ),
        supports_check_mode=True,
    )
    folder = module.params["dir"]
    settings = module.params["settings"]
    try:
        assignments = ["%s=%s" % (name, value_text(name, value)) for name, value in settings.items()]
    except ValueError as error:
        module.fail_json(msg=to_text(error))

    till = Till(module, find_program(module, module.params["binary"]))
    if not os.path.isdir(folder):
        module.fail_json(msg="the folder %s (dir) does not exist on this till, or is no folder" % folder)
    path = os.path.join(folder, CONFIG_FILE)
    exists = os.path.exists(path)
    if not exists and not module.params["create"]:
        module.fail_json(msg="there is no %s in %s, and create is false" % (CONFIG_FILE, folder))
    till.check_names(folder, list(settings))

    before = till.state(folder) if exists else (None, "")
    contents, would_be, faults = planned(till, folder, exists, assignments, module.params["as_typed"])
    for fault in faults:
        module.warn("%s (a line this task does not set)" % fault)
    changed = contents is not None and (not exists or contents != read_bytes(path))
    after = before
    result = dict(changed=changed)
    if changed and not module.check_mode:
        if exists and module.params["backup"]:
            result["backup_file"] = module.backup_local(path)
        till.change(folder, assignments, module.params["as_typed"])
        after = till.state(folder)
    elif changed:
        after = would_be

    result["settings"] = after[0]
    if module._diff:
        result["diff"] = dict(before_header=path, after_header=path, before=before[1], after=after[1])
    module.exit_json(**result)


if __name__ == "__main__":
    main()

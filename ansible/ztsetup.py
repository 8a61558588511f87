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
      - Quote numbers and rates in YAML (C("0123"), C(".0625")), or YAML turns
        them into numbers first, C(0123) into the octal 83 and C(.0625) into
        C(0.0625), one character longer than the rate's field. C(true) and
        C(false) may stay unquoted.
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

- name: A ZT.CNF that must already be there, with ztsetup from /opt
  ztsetup:
    dir: /srv/till
    create: false
    binary: /opt/zt/bin/ztsetup
    settings:
      InvoiceCopies: "2"

- name: Report the settings as they stand
  ztsetup:
    dir: /srv/till
  register: till
- ansible.builtin.debug:
    msg: "{{ inventory_hostname }}: rate {{ till.settings.SalesTaxRate }}"
"""

RETURN = r"""
settings:
  description:
    - Every setting of ZT.CNF after the task, by name in the order of its 30
      lines, as C(ztsetup --show --json) gives them (the characters
      themselves, not the escaped form of C(--show) and of C(settings)). In
      check mode, the settings the task would leave.
  returned: success
  type: dict
  sample:
    SalesCategoryName1: "Parts"
    StartInvoiceNumber: "999"
    TaxOnShipping: "TRUE"
    SalesTaxRate: ".0625"
diff:
  description:
    - The C(NAME=VALUE) lines of C(ztsetup --show) before and after (before,
      none where there was no ZT.CNF), in diff mode.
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


class Till:
    """The ztsetup program of this till, run on a folder of a ZT.CNF."""

    def __init__(self, module, program):
        self.module = module
        self.program = program

    def run(self, folder, args):
        # The program reads and writes values in the encoding its locale
        # names; Ansible hands the module text, passed on as UTF-8.
        rc, out, err = self.module.run_command(
            [self.program, "-C", folder] + args, environ_update={"LC_ALL": "C.UTF-8"}
        )
        if rc != 0:
            self.module.fail_json(msg=err.strip() or "%s %s failed with status %d" % (self.program, args[0], rc), rc=rc)
        return out, err

    def state(self, folder):
        """The settings of the folder's ZT.CNF, by name, and the NAME=VALUE
        lines of --show, in which a control character is written out, so
        that no byte of ZT.CNF reaches the terminal of a diff as one."""
        out, _ = self.run(folder, ["--show", "--json"])
        try:
            settings = json.loads(out)
        except ValueError:
            self.module.fail_json(msg="%s --show --json printed no settings: %s" % (self.program, out.strip()))
        lines, _ = self.run(folder, ["--show"])
        return settings, lines

    def change(self, folder, assignments):
        """Sets the assignments, or writes the defaults when there are none."""
        args = ["--set"] + assignments if assignments else ["--defaults"]
        _, err = self.run(folder, args)
        return err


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


def assignment(name, value):
    """NAME=VALUE, one argument of ztsetup --set."""
    if isinstance(value, (dict, list)):
        raise ValueError("settings.%s takes one value, not %s" % (name, type(value).__name__))
    text = "" if value is None else to_text(value)
    # No argument can carry it; ztsetup would refuse it as a control character.
    if "\0" in name + text:
        raise ValueError("settings.%s holds a NUL character, which no field takes" % name)
    return "%s=%s" % (name, text)


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def planned(till, folder, exists, assignments):
    """What ZT.CNF would hold after the change, from the program run on a
    copy of it: (the bytes, their state), or (None, None) for no change to
    make."""
    if exists and not assignments:
        return None, None
    work = tempfile.mkdtemp(prefix="ztsetup-")
    try:
        copy = os.path.join(work, CONFIG_FILE)
        if exists:
            try:
                shutil.copyfile(os.path.join(folder, CONFIG_FILE), copy)
            except (IOError, OSError) as error:
                till.module.fail_json(msg="cannot copy %s to %s: %s" % (os.path.join(folder, CONFIG_FILE), work, error))
        notes = till.change(work, assignments)
        # The program's notes on the values (one cut to its field) are
        # worth seeing, once.
        for line in notes.splitlines():
            if line.strip():
                till.module.warn(line.strip())
        return read_bytes(copy), till.state(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            dir=dict(type="path", required=True),
            settings=dict(type="dict", default={}),
            create=dict(type="bool", default=True),
            binary=dict(type="str", default="ztsetup"),
        ),
        supports_check_mode=True,
    )
    folder = module.params["dir"]
    try:
        assignments = [assignment(name, value) for name, value in module.params["settings"].items()]
    except ValueError as error:
        module.fail_json(msg=to_text(error))

    till = Till(module, find_program(module, module.params["binary"]))
    if not os.path.isdir(folder):
        module.fail_json(msg="the folder %s (dir) does not exist on this till, or is no folder" % folder)
    path = os.path.join(folder, CONFIG_FILE)
    exists = os.path.exists(path)
    if not exists and not module.params["create"]:
        module.fail_json(msg="there is no %s in %s, and create is false" % (CONFIG_FILE, folder))

    before = till.state(folder) if exists else (None, "")
    contents, would_be = planned(till, folder, exists, assignments)
    changed = contents is not None and (not exists or contents != read_bytes(path))
    after = before
    if changed and not module.check_mode:
        till.change(folder, assignments)
        after = till.state(folder)
    elif changed:
        after = would_be

    result = dict(changed=changed, settings=after[0])
    if module._diff:
        result["diff"] = dict(before_header=path, after_header=path, before=before[1], after=after[1])
    module.exit_json(**result)


if __name__ == "__main__":
    main()

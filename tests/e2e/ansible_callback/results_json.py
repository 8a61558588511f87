# The playbook test's stdout callback: each task's result for each host and
# each host's play recap, as one JSON document at the end of the run.
# Debian's ansible-core has no JSON callback of its own, and its tree
# callback keeps only a host's last result.
import json
import sys

from ansible.module_utils.common.json import AnsibleJSONEncoder
from ansible.plugins.callback import CallbackBase

DOCUMENTATION = '''
    name: results_json
    type: stdout
    short_description: every task's result per host, and the recap, as JSON
    description: The playbook test reads its tills' results from this.
'''


class CallbackModule(CallbackBase):
    CALLBACK_VERSION = 2.0
    CALLBACK_TYPE = 'stdout'
    CALLBACK_NAME = 'results_json'

    def __init__(self):
        super().__init__()
        self.plays = []

    def v2_playbook_on_play_start(self, play):
        self.plays.append({'play': {'name': play.get_name()}, 'tasks': []})

    def v2_playbook_on_task_start(self, task, is_conditional):
        self.plays[-1]['tasks'].append({'task': {'name': task.get_name()}, 'hosts': {}})

    def _record(self, result, **marks):
        outcome = dict(result._result, **marks)
        self.plays[-1]['tasks'][-1]['hosts'][result._host.get_name()] = outcome

    def v2_runner_on_ok(self, result):
        self._record(result)

    def v2_runner_on_failed(self, result, ignore_errors=False):
        self._record(result, failed=True)

    def v2_runner_on_skipped(self, result):
        self._record(result, skipped=True)

    def v2_runner_on_unreachable(self, result):
        self._record(result, unreachable=True)

    def v2_playbook_on_stats(self, stats):
        recap = {host: stats.summarize(host) for host in sorted(stats.processed)}
        json.dump({'plays': self.plays, 'stats': recap}, sys.stdout,
                  cls=AnsibleJSONEncoder, indent=2, sort_keys=True)
        sys.stdout.write('\n')

"""Start-up cost: `import quorel` against an empty interpreter, each in a
fresh process."""
import subprocess
import sys


def _run(code):
    return lambda: subprocess.run([sys.executable, "-c", code], check=True)


def cases():
    return [dict(function="import quorel", size="fresh interpreter",
                 quorel=_run("import quorel"), reference=_run("pass"),
                 note="reference: python -c pass")]

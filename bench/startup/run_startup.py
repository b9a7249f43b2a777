#!/usr/bin/python3
"""Start-up time and peak memory of the program under Xvfb.
Usage: run_startup.py <build folder configured with -DBLANKOMAT_BENCHMARKS=ON> [runs]

1. Start-up: startup_probe times exec -> first mapped window for the program and for
   bare_window (a bare Qt main window built alongside), alternately, `runs` times each (7 by
   default); prints both medians and their ratio, in wall time and in the processor time the
   main thread had used by the mapping (steadier on a busy machine). Target: at most 2x the
   bare window.
2. Memory: the program is started with the 1,000-graduate sheet of bench/excel on its command
   line; when the import has listed the graduates, the three pages are shown one after the
   other from the preview's context menu; then its peak resident memory (VmHWM) is read.
   Target: at most 100 MB.
Each run of the program starts as on a fresh account (an empty home and settings folder)."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SHEET_SCRIPT = os.path.join(HERE, "..", "excel", "make_bench_sheet.py")


def start_xvfb():
    read, write = os.pipe()
    # -noreset: without it the server resets whenever its last client leaves, and the next
    # program's start would wait for that.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                             "-noreset"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = ":" + f.readline().strip()
    return xvfb, display


def fresh_env(display, home):
    for d in (".config", ".local/share", ".cache", "runtime", "appdata"):
        os.makedirs(os.path.join(home, d), exist_ok=True)
    os.chmod(os.path.join(home, "runtime"), 0o700)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home,
               XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
               BLANKOMAT_APPDATA=os.path.join(home, "appdata"), BLANKOMAT_SITE_URL="http://127.0.0.1:1")
    return env


def time_to_first_map(probe, program, env, workdir):
    home = tempfile.mkdtemp(dir=workdir)
    out = subprocess.run([probe, program], env=fresh_env(env["DISPLAY"], home), check=True,
                         capture_output=True, text=True, timeout=120).stdout
    shutil.rmtree(home)
    wall, cpu = out.split()
    return float(wall), float(cpu)


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.split()


def visible_windows(env):
    return xdotool(env, "search", "--onlyvisible", "--name", "")


def peak_memory_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit("run_startup: timed out")


def show_page(env, downs):
    """The preview's context menu: Undo (disabled while nothing was moved), Титул,
    Приложение (Лицевая сторона), Приложение (Оборотная сторона); Down skips the disabled item."""
    xdotool(env, "mousemove", "960", "600", "click", "3")
    time.sleep(0.5)
    xdotool(env, "key", *(["Down"] * downs), "Return")
    time.sleep(1.5)


def memory_after_three_pages(blankomat, sheet, env, workdir, screenshot=None):
    home = tempfile.mkdtemp(dir=workdir)
    penv = fresh_env(env["DISPLAY"], home)
    program = subprocess.Popen([blankomat, sheet], env=penv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        name = os.path.splitext(os.path.basename(sheet))[0]
        # The caption names the sheet (without its extension) once its graduates are listed.
        wait_for(lambda: xdotool(penv, "search", "--onlyvisible", "--name", name), 120)
        time.sleep(1)
        for downs in (2, 3, 1):  # the front and the back of the appendix, then the title page again
            show_page(penv, downs)
            if screenshot:
                subprocess.run(["import", "-window", "root", "%s-%d.png" % (screenshot, downs)], env=penv)
        return peak_memory_kb(program.pid)
    finally:
        program.terminate()
        program.wait()
        shutil.rmtree(home)


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    probe = os.path.join(build, "bench", "startup", "startup_probe")
    bare = os.path.join(build, "bench", "startup", "bare_window")
    blankomat = os.path.join(build, "src", "blankomat")
    if not os.path.exists(blankomat):
        blankomat = os.path.join(build, "blankomat")
    workdir = tempfile.mkdtemp(prefix="blankomat-startup-")
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    try:
        # One run of each first, not counted: the disk cache then holds both.
        time_to_first_map(probe, bare, env, workdir)
        time_to_first_map(probe, blankomat, env, workdir)
        ours, theirs = [], []
        for _ in range(runs):
            theirs.append(time_to_first_map(probe, bare, env, workdir))
            ours.append(time_to_first_map(probe, blankomat, env, workdir))
        for i, what in ((0, "wall time"), (1, "processor time of the main thread")):
            m_ours = statistics.median(t[i] for t in ours)
            m_bare = statistics.median(t[i] for t in theirs)
            print("start-up to the first mapped window, %s, median of %d: program %.0f ms, bare Qt window %.0f ms, "
                  "ratio %.2f (target <= 2)" % (what, runs, m_ours, m_bare, m_ours / m_bare))
            print("  program runs (ms): " + " ".join("%.0f" % t[i] for t in ours))
            print("  bare runs (ms):    " + " ".join("%.0f" % t[i] for t in theirs))

        sheet = os.path.join(workdir, "bench-1000x30.xlsx")
        subprocess.run(["/usr/bin/python3", SHEET_SCRIPT, sheet], check=True)
        peak = memory_after_three_pages(blankomat, sheet, env, workdir, os.environ.get("BLANKOMAT_STARTUP_SHOTS"))
        print("peak memory with 1,000 graduates imported and the three pages shown: %.1f MB (target <= 100)"
              % (peak / 1024))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()

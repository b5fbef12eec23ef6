#!/usr/bin/python3
"""Figures of the web build in a headless Chromium (bench/web-report.sh runs it).

    /usr/bin/python3 bench/web_report.py BUILD-WEB [LOADS]

Prints the first screen's time over LOADS fresh loads from localhost (each on
an empty browser profile, so nothing is cached), the game's frames a second
in the page, and bench_level 80 run inside the page. Figures only: nothing here passes or fails.
"""

import os
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from test_web_game import PageServer  # noqa: E402
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.options import Options  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402


def browser(work, profile):
    options = Options()
    options.binary_location = '/usr/bin/chromium'
    for argument in ['--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--window-size=1280,1024',
                     '--user-data-dir=' + os.path.join(work, profile), '--mute-audio']:
        options.add_argument(argument)
    options.page_load_strategy = 'none'
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver', env=dict(os.environ, TMPDIR=work)),
                            options=options)


def wait(driver, script, timeout):
    end = time.time() + timeout
    while time.time() < end:
        try:
            value = driver.execute_script(script)
        except Exception:  # still loading
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit('the page did not answer in %d s: %s' % (timeout, script))


def main():
    site = os.path.abspath(sys.argv[1])
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp(prefix='velmora-web-report-')
    server = PageServer(site, work)
    try:
        shown = []
        for load in range(loads):
            driver = browser(work, 'profile%d' % load)
            try:
                driver.get(server.base + '?log')
                line = wait(driver, "return (window.velmoraLog || []).find(l => /First frame shown/.test(l))", 60)
                shown.append(int(re.search(r'(\d+) ms', line).group(1)))
            finally:
                driver.quit()
        print('first screen (from the page\'s navigation start, %d fresh loads from localhost): median %d ms, '
              'each %s' % (loads, statistics.median(shown), ' '.join('%d' % s for s in shown)))

        # The game's own pace on the page's animation frames (the display's
        # rate is Chromium's 60 Hz here): frames run over ten seconds of the intro.
        driver = browser(work, 'pace')
        try:
            driver.get(server.base)
            wait(driver, 'return window.Module && Module._velmora_frames_run && Module._velmora_frames_run() > 40', 60)
            start_frames, start_time = driver.execute_script('return [Module._velmora_frames_run(), performance.now()]')
            time.sleep(10)
            end_frames, end_time = driver.execute_script('return [Module._velmora_frames_run(), performance.now()]')
            print('frames a second in the page: %.1f' % ((end_frames - start_frames) * 1000 / (end_time - start_time)))
        finally:
            driver.quit()

        driver = browser(work, 'bench')
        try:
            driver.set_script_timeout(30)
            driver.get(server.base + 'bench/bench.html?80&3000')
            wait(driver, 'return window.benchDone', 600)
            print('bench_level 80 in Chromium:')
            print(driver.execute_script("return document.getElementById('out').textContent").rstrip())
        finally:
            driver.quit()
    finally:
        server.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()

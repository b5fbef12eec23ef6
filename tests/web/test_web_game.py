#!/usr/bin/python3
"""The web build in a real headless Chromium, against the desktop build.

    /usr/bin/python3 tests/web/test_web_game.py BUILD-WEB NATIVE-PROGRAM [unittest options]

BUILD-WEB is the folder scripts/web.sh filled; NATIVE-PROGRAM is the desktop
build's velmora, whose folder holds the same data. Each test serves the page
from a server of its own and starts Chromium on a fresh profile, so the
browser's storage starts empty. Exits 77 (skipped) when there is no web build.
"""

import base64
import functools
import http.server
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SKIPPED = 77
WEB = None
NATIVE = None

# The demo's seed and its length: long enough for the bot to make a player,
# pick level 1 on the map and win it, so that the best times are written.
SEED = 11
DEMO_FRAMES = 4000
# The player's folder inside the page, as the game finds it ($HOME/.local/share).
USER_FOLDER = '/home/web_user/.local/share/Velmora'
# A player's file starts with whole numbers; two of them say which level is parked.
HAS_PARKED_LEVEL = 13
PARKED_LEVEL = 15
# Files of the player's folder that the game writes.
SAVED_FILES = ['settings.txt', 'besttimes.ppp'] + ['players%d.ppp' % i for i in range(1, 9)]
# How long a page may take to do what a test waits for.
PAGE_TIMEOUT = 120


class PageServer:
    """The web build, and a folder of the test's own files under /test/."""

    def __init__(self, site, extra):
        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                path = path.split('?', 1)[0]
                if path.startswith('/test/'):
                    return os.path.join(extra, os.path.basename(path))
                return super().translate_path(path)

            def log_message(self, *args):
                pass

        class Server(http.server.ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                # A browser that closes while a file is on its way is no fault of the page.
                if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
                    super().handle_error(request, client_address)

        self.server = Server(('127.0.0.1', 0), functools.partial(Handler, directory=site))
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.base = 'http://127.0.0.1:%d/' % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def run_native(args, cwd):
    """The desktop game, headless, from its build folder's data."""
    result = subprocess.run([NATIVE, '--headless', '--data-dir', os.path.dirname(NATIVE)] + args, cwd=cwd,
                            capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise AssertionError('velmora %s failed: %s' % (' '.join(args), result.stderr))


def differing_pixels(first, second):
    """How many pixels of two pictures differ, by ImageMagick's compare."""
    result = subprocess.run(['compare', '-metric', 'AE', first, second, 'null:'], capture_output=True, text=True)
    if result.returncode > 1:
        raise AssertionError('compare failed: ' + result.stderr)
    return int(float(result.stderr.split()[0]))


class WebGameTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix='velmora-web-test-')
        self.files = os.path.join(self.work, 'files')
        os.mkdir(self.files)
        self.server = PageServer(WEB, self.files)
        self.driver = None

    def tearDown(self):
        if self.driver:
            self.driver.quit()
        self.server.close()
        shutil.rmtree(self.work, ignore_errors=True)

    # --- the browser -------------------------------------------------------

    def open_browser(self):
        options = Options()
        options.binary_location = '/usr/bin/chromium'
        for argument in ['--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--window-size=1280,1024',
                         '--user-data-dir=' + os.path.join(self.work, 'profile'), '--mute-audio']:
            options.add_argument(argument)
        options.page_load_strategy = 'none'
        # The browser's own scratch files go with the test's folder.
        service = Service('/usr/bin/chromedriver', env=dict(os.environ, TMPDIR=self.work))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_script_timeout(30)

    def open_page(self, query=''):
        if not self.driver:
            self.open_browser()
        self.driver.get(self.server.base + ('?' + query if query else ''))

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def wait_for(self, what, condition, timeout=PAGE_TIMEOUT):
        end = time.time() + timeout
        while time.time() < end:
            try:
                value = condition()
            except WebDriverException:
                value = None  # the page is still loading
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError('the page did not get there in %d s: %s\nlog:\n%s' %
                             (timeout, what, '\n'.join(self.log()[-30:])))

    def log(self):
        try:
            return self.script('return window.velmoraLog || []')
        except WebDriverException:
            return []

    def wait_for_log_line(self, pattern):
        expression = re.compile(pattern)
        return self.wait_for('a log line like ' + pattern,
                             lambda: next((line for line in self.log() if expression.search(line)), None))

    def wait_for_end(self):
        ended = self.wait_for('the game ends', lambda: self.script('return window.velmoraEnded'))
        self.assertEqual(ended['status'], 0, '\n'.join(self.log()[-30:]))

    def wait_for_saves_stored(self):
        self.wait_for('the saves are in the browser\'s storage',
                      lambda: self.script('return Module.velmoraSavesSettled && Module.velmoraSavesSettled()'))

    def page_file(self, path):
        """A file of the page's file system, or None."""
        data = self.script('''
            try { var bytes = Module.FS.readFile(arguments[0]); } catch (e) { return null; }
            var text = ''; for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
            return btoa(text);''', path)
        return None if data is None else base64.b64decode(data)

    def canvas_png(self, name):
        """What the canvas shows now, as a PNG file in the work folder."""
        data = self.script("return document.getElementById('canvas').toDataURL('image/png')")
        path = os.path.join(self.work, name)
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data.split(',', 1)[1]))
        return path

    def turn_away_and_back(self):
        """Another tab to the front for a moment: the page is hidden, and keeps the game."""
        game = self.driver.current_window_handle
        self.driver.switch_to.new_window('tab')
        time.sleep(1)
        self.driver.close()
        self.driver.switch_to.window(game)
        self.wait_for_log_line('The page is hidden or closing')

    # --- recordings ------------------------------------------------------

    def record_demo(self, frames=DEMO_FRAMES):
        """The demo played from the intro on the desktop build, recorded."""
        run_native(['--seed', str(SEED), '--demo', '--record', 'demo.txt', '--frames', str(frames),
                    '--user-dir', os.path.join(self.work, 'recording-folder')], self.files)
        return 'demo.txt'

    def native_replay(self, script, frames, name):
        """The recording replayed on the desktop build: its folder and last frame."""
        folder = os.path.join(self.work, name)
        shot = os.path.join(self.work, name + '.png')
        run_native(['--seed', str(SEED), '--replay', script, '--frames', str(frames), '--user-dir', folder,
                    '--screenshot', shot], self.files)
        return folder, shot

    def web_replay(self, script, frames):
        """The recording replayed in the page: what its canvas and its --screenshot show at the end."""
        self.open_page('headless&seed=%d&replay=test/%s&frames=%d&log&screenshot' % (SEED, script, frames))
        self.wait_for_end()
        canvas = self.canvas_png('web-canvas-%d.png' % frames)
        screenshot = os.path.join(self.work, 'web-screenshot-%d.png' % frames)
        with open(screenshot, 'wb') as out:
            out.write(self.page_file('/output/screenshot.png'))
        return canvas, screenshot


class FirstScreen(WebGameTest):
    def test_the_page_loads_and_shows_the_game(self):
        self.open_page('log')
        line = self.wait_for_log_line(r'First frame shown (\d+) ms')
        # The figure for the note; scripts/web-bench.sh measures it properly.
        print('\n' + line + ' (from the page\'s navigation start)', file=sys.stderr)
        self.wait_for('the loading bar goes', lambda: self.script("return document.getElementById('loading').hidden"))
        self.wait_for_log_line(r'^Audio: emscripten')
        # The browser lets the page sound from the player's first key.
        audio_state = "return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
        print('sound before the first key: ' + str(self.script(audio_state)), file=sys.stderr)
        ActionChains(self.driver).send_keys_to_element(self.driver.find_element(By.ID, 'canvas'), Keys.SPACE).perform()
        self.wait_for('the sound runs', lambda: self.script(audio_state) == 'running')
        # The splash is drawn: the canvas is not one colour.
        shot = self.canvas_png('first.png')
        colours = subprocess.run(['identify', '-format', '%k', shot], capture_output=True, text=True).stdout
        self.assertGreater(int(colours), 1000, 'the first screen is nearly empty')
        # The canvas is letter-boxed at the game's shape.
        width, height = self.script("var r = document.getElementById('canvas').getBoundingClientRect();"
                                    "return [r.width, r.height]")
        self.assertAlmostEqual(width / height, 1024 / 768, places=2)


class SameGameAsTheDesktop(WebGameTest):
    def test_a_replayed_demo_draws_the_same_frame_and_saves_the_same_bytes(self):
        script = self.record_demo()
        first_removal = first_swap_frame(os.path.join(self.files, script)) + FRAMES_TO_THE_FIRST_REMOVAL
        # Level 1 just after its first line was removed: the canvas and the
        # desktop's screenshot of the same frame, pixel for pixel.
        _, native_shot = self.native_replay(script, first_removal, 'native-early')
        canvas, screenshot = self.web_replay(script, first_removal)
        self.assertIn('Scene 12', '\n'.join(self.log()), 'the replay never reached a level')
        self.assertEqual(differing_pixels(canvas, native_shot), 0)
        self.assertEqual(differing_pixels(screenshot, native_shot), 0)
        self.driver.quit()
        self.driver = None
        shutil.rmtree(os.path.join(self.work, 'profile'))

        # The whole demo: a player made, level 1 won. The player's folder
        # ends with the same bytes in the page as on the desktop.
        native_folder, native_shot = self.native_replay(script, DEMO_FRAMES, 'native-whole')
        canvas, _ = self.web_replay(script, DEMO_FRAMES)
        for name in SAVED_FILES:
            with self.subTest(file=name):
                with open(os.path.join(native_folder, name), 'rb') as native_file:
                    self.assertEqual(self.page_file(USER_FOLDER + '/' + name), native_file.read())
        self.assertEqual(differing_pixels(canvas, native_shot), 0)


# The first swap of the recording: a press, a move one cell over, a release.
CELL = 48
FRAMES_TO_THE_FIRST_REMOVAL = 24


def first_swap(path):
    """The frame, the gem pressed and the neighbour dragged to of the recording's first swap."""
    position = None
    pressed_at = None
    with open(path) as script:
        for line in script:
            words = line.split()
            if len(words) < 2 or line.startswith('#'):
                continue
            frame, kind = int(words[0]), words[1]
            if kind == 'move':
                moved = (int(words[2]), int(words[3]))
                if pressed_at and abs(moved[0] - pressed_at[0]) + abs(moved[1] - pressed_at[1]) == CELL:
                    return frame, pressed_at, moved
                position = moved
            elif kind == 'down':
                pressed_at = position
            elif kind == 'up':
                pressed_at = None
    raise AssertionError('the recording holds no swap')


def first_swap_frame(path):
    return first_swap(path)[0]


class Touch(WebGameTest):
    # Where a tap does nothing but stop the demo: the tree left of the board.
    HARMLESS = (60, 700)

    def test_a_tap_clicks_and_a_drag_from_a_gem_to_its_neighbour_swaps_them(self):
        # The demo's first move on level 1 as the desktop recorded it.
        run_native(['--seed', str(SEED), '--demo', '--level', '1', '--record', 'level1.txt', '--frames', '1500',
                    '--user-dir', os.path.join(self.work, 'recording-folder')], self.files)
        frame, gem, neighbour = first_swap(os.path.join(self.files, 'level1.txt'))
        # The same demo in the page, on its real clock: a finger takes over
        # before the bot moves and makes the bot's move.
        self.open_page('seed=%d&demo&level=1&log' % SEED)
        self.wait_for_log_line('^[0-9]+: Popup 0$')  # the bot has closed the level's opening box
        left, top, width = self.script("var r = document.getElementById('canvas').getBoundingClientRect();"
                                       "return [r.left, r.top, r.width]")
        scale = width / 1024

        def point(game_position):
            return {'x': left + (game_position[0] + 0.5) * scale, 'y': top + (game_position[1] + 0.5) * scale}

        def touch(kind, *positions):
            self.driver.execute_cdp_cmd('Input.dispatchTouchEvent',
                                        {'type': kind, 'touchPoints': [point(p) for p in positions]})

        touch('touchStart', self.HARMLESS)
        touch('touchEnd')
        self.wait_for_log_line('Demo: the player takes over')
        frames_run = lambda: self.script('return Module._velmora_frames_run()')
        self.assertLess(frames_run(), frame, 'the bot could have moved first')
        settled = frame + 40
        self.wait_for('the board has settled', lambda: frames_run() > settled)
        self.assertFalse([line for line in self.log() if 'Message hinzugefuegt' in line], 'points before the move')

        touch('touchStart', gem)
        steps = 6
        for step in range(1, steps + 1):
            share = step / steps
            touch('touchMove', (gem[0] + (neighbour[0] - gem[0]) * share, gem[1] + (neighbour[1] - gem[1]) * share))
            time.sleep(0.03)
        touch('touchEnd')
        # The swapped gems make a line: its points show.
        self.wait_for_log_line('Message hinzugefuegt: \\+')


class HiddenTab(WebGameTest):
    def test_a_hidden_tab_pauses_the_game_as_a_lost_focus_does(self):
        self.open_page('seed=%d&level=1&log' % SEED)
        self.wait_for_log_line('^[0-9]+: Popup 447$')  # the level's opening box
        before = len(self.log())
        self.turn_away_and_back()
        self.wait_for('the pause shows', lambda: 'Pause shown' in self.log()[before:])
        self.assertIn('Focus lost: the game is paused', self.log()[before:])


class SavedInTheBrowser(WebGameTest):
    def play_into_level(self):
        """A player made and level 1 entered by the replayed demo (on the virtual clock: quickly)."""
        script = self.record_demo()
        into_level = first_swap_frame(os.path.join(self.files, script)) + FRAMES_TO_THE_FIRST_REMOVAL
        self.open_page('headless&seed=%d&replay=test/%s&log' % (SEED, script))
        self.wait_for('the level is in play at frame %d' % into_level,
                      lambda: any('Scene 12' in line for line in self.log()) and
                      self.script('return Module._velmora_frames_run()') > into_level)

    def parked_level(self):
        """The level parked in the first player's file, or 0."""
        data = self.page_file(USER_FOLDER + '/players1.ppp')
        self.assertIsNotNone(data, 'no player was kept')
        numbers = struct.unpack('<16i', data[:64])
        return numbers[PARKED_LEVEL] if numbers[HAS_PARKED_LEVEL] == 1 else 0

    def test_a_reload_keeps_the_player_and_the_parked_level(self):
        self.play_into_level()
        self.assertEqual(self.parked_level(), 0, 'the level was parked before the page went')
        name = self.page_file(USER_FOLDER + '/players1.ppp')[-8:]
        # The page loaded again in its tab, level 1 in play: as a player's reload.
        self.open_page('log')
        self.wait_for_log_line('Scene -2')
        self.assertEqual(self.parked_level(), 1)
        self.assertEqual(self.page_file(USER_FOLDER + '/players1.ppp')[-8:], name)

    def test_a_refused_store_says_could_not_save_and_keeps_what_was_stored(self):
        self.play_into_level()
        self.wait_for_saves_stored()
        stored = self.page_file(USER_FOLDER + '/players1.ppp')
        # The browser's storage is full from now on.
        self.script('''IDBObjectStore.prototype.put = function () {
                         throw new DOMException('The storage is full.', 'QuotaExceededError'); };''')
        self.turn_away_and_back()
        self.wait_for_saves_stored()
        self.wait_for_log_line('Cannot be stored in the browser: .*players1.ppp .the disk is full')
        # The player reads it in the box the game has for a failed save.
        self.wait_for_log_line('^[0-9]+: Notice: Not saved$')
        self.open_page('log')  # the page again, without the recording
        self.wait_for_log_line('Scene -2')
        self.assertEqual(self.page_file(USER_FOLDER + '/players1.ppp'), stored)


def main():
    global WEB, NATIVE
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    WEB, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.exists(os.path.join(WEB, 'velmora.wasm')):
        print('no web build in %s (scripts/web.sh makes it): skipped' % WEB, file=sys.stderr)
        return SKIPPED
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == '__main__':
    sys.exit(main())

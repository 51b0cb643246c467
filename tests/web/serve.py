# The browser test's static server: python3's own (http.server, as ./play --web serves the bundle)
# on the loopback interface, which can also answer a path with a fault in place of its file, as a
# bad network or a captive portal would. The faults are read, on every request, from FAULTS (a JSON
# object of path -> fault, which the test rewrites; no file: no faults):
#   "missing"    404, as python3's server answers a file it does not have
#   "truncated"  200 with the file's first half, dated as the file is (as a transfer cut short on
#                the way keeps its headers: the browser may keep it and revalidate it later)
#   "portal"     200 with a small HTML page, as a captive portal answers any address
# A fault answers every request for its path, conditional ones included (never 304). The server
# prints "Serving HTTP on 127.0.0.1 port N" once it listens, and logs each request on stderr as
# http.server does ('"GET /sw.js HTTP/1.1" 200 -').
#
# usage: python3 serve.py DIR FAULTS
import functools
import http.server
import json
import os
import sys

PORTAL = b'<!doctype html><html><head><title>Sign in</title></head><body><p>Sign in to use this network.</p></body></html>\n'


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, faults, **kwargs):
        self.faults = faults
        super().__init__(*args, **kwargs)

    def fault(self):
        try:
            with open(self.faults, encoding='utf-8') as f:
                return json.load(f).get(self.path.split('?')[0])
        except (OSError, ValueError):
            return None

    def answer(self, body, kind, dated=None):
        self.send_response(200)
        self.send_header('Content-Type', kind)
        if dated is not None:
            self.send_header('Last-Modified', self.date_time_string(dated))
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        fault = self.fault()
        if fault == 'missing':
            self.send_error(404, 'File not found')
        elif fault == 'portal':
            self.answer(PORTAL, 'text/html')
        elif fault == 'truncated':
            path = self.translate_path(self.path)
            with open(path, 'rb') as f:
                body = f.read()
                dated = os.fstat(f.fileno()).st_mtime
            self.answer(body[:len(body) // 2], self.guess_type(path), int(dated))
        else:
            super().do_GET()


def main():
    root, faults = sys.argv[1], sys.argv[2]
    handler = functools.partial(Handler, directory=root, faults=os.path.abspath(faults))
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    print(f'Serving HTTP on 127.0.0.1 port {server.server_address[1]}', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()

"""A server for the net stream tests, well or badly behaved according to the path.

    server.py FOLDER [CERTIFICATE]

It serves the files of FOLDER on loopback and prints its port.
"""
import pathlib
import socketserver
import ssl
import sys
import time

folder = pathlib.Path(sys.argv[1])
INTERVAL = 4000


def wait_for(name):
    while not (folder / name).exists():
        time.sleep(0.02)


def with_titles(sound):
    """The title is "First" until 64,000 bytes have gone by, then "Second"."""
    for start in range(0, len(sound) - INTERVAL, INTERVAL):
        end = start + INTERVAL
        title = {INTERVAL: b"StreamTitle='First';", 64000: b"StreamTitle='Second';"}.get(end, b"")
        size = (len(title) + 15) // 16
        yield sound[start:end] + bytes([size]) + title.ljust(16 * size, b"\0")


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        lines = list(iter(lambda: self.rfile.readline().decode().strip(), ""))
        (folder / "request").write_text("\n".join(lines))
        _, manner, name = lines[0].split()[1].split("/", 2)
        try:
            getattr(self, manner)(name)
        except OSError:
            pass

    def answer(self, *lines, body=b""):
        self.wfile.write("\r\n".join([*lines, "", ""]).encode() + body)

    def file(self, name, share=1):
        if not (folder / name).exists():
            return self.answer("HTTP/1.1 404 Not Found")
        body = (folder / name).read_bytes()
        self.answer("HTTP/1.1 200 OK", f"Content-Length: {len(body)}", body=body[: int(len(body) * share)])
        time.sleep(60 if share == 1 else 0)

    def cut(self, name):
        self.file(name, share=0.5)

    def unsized(self, name):
        self.answer("HTTP/1.0 200 OK", body=(folder / name).read_bytes())

    def radio(self, name, pause_after=None):
        self.answer("ICY 200 OK", "icy-name:Test FM", "icy-br:128", f"icy-metaint:{INTERVAL}")
        for number, block in enumerate(with_titles((folder / name).read_bytes())):
            if number == pause_after:
                wait_for("go")
            self.wfile.write(block)

    def stall(self, name):
        self.radio(name, pause_after=5)

    def redirect(self, location):
        self.answer("HTTP/1.1 302 Found", "Location: " + (location or "/redirect/"))

    def mute(self, _):
        time.sleep(60)

    def headonly(self, _):
        self.answer("ICY 200 OK")
        time.sleep(60)

    def close(self, _):
        pass

    def endlesshead(self, _):
        self.wfile.write(b"HTTP/1.1 200 OK\r\n")
        while True:
            self.wfile.write(b"More: headers\r\n" * 100)

    def zeros(self, name):
        self.answer("HTTP/1.1 200 OK", body=(folder / name).read_bytes() if name else b"")
        while True:
            self.wfile.write(bytes(65536))


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
if len(sys.argv) > 2:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()

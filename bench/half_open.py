#!/usr/bin/env python3
"""Runs COMMAND while COUNT connections to 127.0.0.1:PORT sit with half a request header sent,
each opened again as the server closes it.
Usage: half_open.py PORT COUNT COMMAND..."""
import selectors
import socket
import subprocess
import sys
import threading

port, count, command = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
half = f"GET /api/health HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n".encode()
watch = selectors.DefaultSelector()


def open_one():
    s = socket.create_connection(("127.0.0.1", port))
    s.sendall(half)
    watch.register(s, selectors.EVENT_READ)


def hold(done):
    while not done.is_set():
        for key, _ in watch.select(timeout=0.5):
            s = key.fileobj
            if not s.recv(4096):  # closed by the server: its place is taken again
                watch.unregister(s)
                s.close()
                open_one()


for _ in range(count):
    open_one()
done = threading.Event()
holder = threading.Thread(target=hold, args=(done,))
holder.start()
code = subprocess.run(command).returncode
done.set()
holder.join()
sys.exit(code)

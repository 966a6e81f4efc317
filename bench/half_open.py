#!/usr/bin/env python3
"""Holds COUNT connections to 127.0.0.1:PORT that have sent half a request header, opening
them again as the server closes them, until stdin closes. Prints "ready" once all are open."""
import select
import socket
import sys

port, count = int(sys.argv[1]), int(sys.argv[2])
half = f"GET /api/health HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n".encode()


def opened():
    s = socket.create_connection(("127.0.0.1", port))
    s.sendall(half)
    return s


held = [opened() for _ in range(count)]
print("ready", flush=True)
while True:
    readable, _, _ = select.select(held + [sys.stdin], [], [], 1.0)
    if sys.stdin in readable and not sys.stdin.readline():
        break
    for s in readable:
        if s is sys.stdin:
            continue
        if not s.recv(4096):  # closed by the server: its place is taken again
            held.remove(s)
            s.close()
            held.append(opened())

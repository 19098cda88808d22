#!/usr/bin/python3
"""A local SMTP server for the mail tests and benchmarks.

Listens on 127.0.0.1 and a free port, prints "listening on PORT" once it
accepts connections, and writes every message it takes into its folder as
NNNN.eml (the bytes as received) with NNNN.json (envelope, TLS state, login,
connection number). Each accepted connection adds a line to connections.log,
so that a test can tell whether a client reached it at all and whether
messages shared a connection.
"""

import argparse
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--tls", choices=["none", "starttls", "implicit"], default="none")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--discard", action="store_true")
    parser.add_argument("--delay", type=float, default=0.0)
    return parser.parse_args()


def is_encrypted(server):
    transport = server.transport
    return server.session.ssl is not None or (
        transport is not None and transport.get_extra_info("ssl_object") is not None)


class Handler:
    def __init__(self, options):
        self.options = options
        self.refused = {address.lower() for address in options.refuse}
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.options.delay > 0:
            await asyncio.sleep(self.options.delay)
        if self.options.discard:
            return "250 OK discarded"
        self.count += 1
        stem = os.path.join(self.options.folder, "%04d" % self.count)
        with open(stem + ".eml.part", "wb") as eml:
            eml.write(envelope.original_content)
        auth = session.auth_data
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "tls": is_encrypted(server),
            "login": auth.login.decode() if isinstance(auth, LoginPassword) else None,
            "connection": server.connection_number,
        }
        with open(stem + ".json.part", "w", encoding="utf-8") as meta:
            json.dump(record, meta)
        # The record appears whole or not at all to a test that polls.
        os.rename(stem + ".eml.part", stem + ".eml")
        os.rename(stem + ".json.part", stem + ".json")
        return "250 OK queued as %04d" % self.count


class Authenticator:
    def __init__(self, user, password):
        self.user = user
        self.password = password

    def __call__(self, server, session, envelope, mechanism, auth_data):
        # Implicit TLS is not STARTTLS to aiosmtpd, so a login is checked
        # for encryption here for every mode.
        if not is_encrypted(server) or not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        ok = (auth_data.login.decode() == self.user and auth_data.password.decode() == self.password)
        return AuthResult(success=ok, handled=False, auth_data=auth_data)


class CountingSMTP(SMTP):
    connections = 0
    log_path = None

    def connection_made(self, transport):
        first = self.transport is None
        super().connection_made(transport)
        if first:
            CountingSMTP.connections += 1
            self.connection_number = CountingSMTP.connections
            with open(CountingSMTP.log_path, "a", encoding="utf-8") as log:
                log.write("%d\n" % self.connection_number)


def tls_context(options):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(options.cert, options.key)
    return context


async def serve(options):
    CountingSMTP.log_path = os.path.join(options.folder, "connections.log")
    open(CountingSMTP.log_path, "w").close()
    handler = Handler(options)
    context = tls_context(options) if options.tls != "none" else None
    settings = {"hostname": "sink.localhost"}
    if options.tls == "starttls":
        settings["tls_context"] = context
    if options.user:
        settings["authenticator"] = Authenticator(options.user, options.password or "")
        settings["auth_required"] = True
        settings["auth_require_tls"] = options.tls == "starttls"
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: CountingSMTP(handler, loop=loop, **settings), "127.0.0.1", 0,
        ssl=context if options.tls == "implicit" else None)
    port = server.sockets[0].getsockname()[1]
    print("listening on %d" % port, flush=True)
    async with server:
        await outlive_no_parent(os.getppid())


async def outlive_no_parent(parent):
    # A test that crashed cannot stop its sink, which would then hold the
    # test runner's output open: the sink ends when its parent is gone.
    while os.getppid() == parent:
        await asyncio.sleep(0.5)


def main():
    options = parse_arguments()
    try:
        asyncio.run(serve(options))
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Prints as JSON what Python's email package reads from one message file.

The mail tests read the messages our composer writes through this second,
independent reader rather than through our own: subject and display names
decoded, every header, and each leaf part with its type, charset, file name
and decoded content.
"""

import base64
import json
import sys
from email import policy
from email.parser import BytesParser


def addresses(message, name):
    header = message[name]
    if header is None:
        return []
    return [{"name": a.display_name, "address": a.addr_spec} for a in header.addresses]


def part_record(part):
    record = {
        "type": part.get_content_type(),
        "charset": part.get_content_charset(),
        "filename": part.get_filename(),
        "disposition": part.get_content_disposition(),
    }
    if part.get_content_maintype() == "text" and record["filename"] is None:
        record["text"] = part.get_content()
    else:
        record["data"] = base64.b64encode(part.get_payload(decode=True)).decode("ascii")
    return record


def main():
    with open(sys.argv[1], "rb") as source:
        raw = source.read()
    message = BytesParser(policy=policy.default).parsebytes(raw)
    result = {
        "subject": str(message["Subject"] or ""),
        "from": addresses(message, "From"),
        "to": addresses(message, "To"),
        "cc": addresses(message, "Cc"),
        "reply_to": addresses(message, "Reply-To"),
        "headers": [[name, str(value)] for name, value in message.items()],
        "type": message.get_content_type(),
        "parts": [part_record(part) for part in message.walk() if not part.is_multipart()],
        "bare_line_feeds": raw.replace(b"\r\n", b"").count(b"\n"),
    }
    json.dump(result, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())

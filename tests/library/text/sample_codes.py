"""Prints random codes of one kind, each after 1 or 0: whether python3-stdnum finds its check characters right."""

import random
import sys
from string import ascii_uppercase as LETTERS, digits as DIGITS

from stdnum import iban, luhn
from stdnum.it import codicefiscale


def drawn(alphabet, count):
    return "".join(random.choices(alphabet, k=count))


def fiscal_codes():
    body = drawn(LETTERS + DIGITS, 11) + drawn(LETTERS, 1) + drawn(LETTERS + DIGITS, 3)
    return [(check == codicefiscale.calc_check_digit(body), body + check) for check in LETTERS + DIGITS]


def vat_numbers():
    body = drawn(DIGITS, 10)
    return [(luhn.is_valid(body + check), body + check) for check in DIGITS]


def ibans():
    country, account = drawn(LETTERS, 2), drawn(LETTERS + DIGITS, 23)
    right = iban.calc_check_digits(country + "00" + account)
    return [(check == int(right), f"{country}{check:02}{account}") for check in range(2, 99)]


random.seed(1)
sample = {"fiscal": fiscal_codes, "vat": vat_numbers, "iban": ibans}[sys.argv[1]]
for _ in range(100):
    for valid, code in sample():
        print(int(valid), code)

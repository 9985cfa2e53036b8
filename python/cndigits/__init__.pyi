import datetime
from decimal import Decimal
from typing import Any, Iterable, List, Literal, Optional, Union

_Script = Literal["simplified", "traditional"]
_Case = Literal["upper", "lower"]

class ReadError(ValueError):
    position: int
    reason: str
    field: Optional[Literal["amount", "text"]]
    caution: bool
    # On a caution: read's value, amount's text, check's answer.
    value: Union[int, Decimal, datetime.date, datetime.time]
    text: str
    same: bool
    index: Optional[int]
    def __init__(
        self,
        position: int,
        reason: str,
        field: Optional[str] = ...,
        caution: bool = ...,
        index: Optional[int] = ...,
    ) -> None: ...

def number(
    value: Union[int, str], *, liang: bool = ..., short_tens: bool = ..., script: _Script = ..., case: _Case = ...
) -> str: ...
def digits(value: str, *, script: _Script = ..., case: _Case = ...) -> str: ...
def date(
    value: Union[datetime.date, str],
    *,
    style: Literal["normal", "bank"] = ...,
    year: Optional[Literal["whole", "digits"]] = ...,
    script: _Script = ...,
    case: _Case = ...,
) -> str: ...
def time(
    value: Union[datetime.time, datetime.datetime, str],
    *,
    style: Literal[1, 2] = ...,
    seconds: bool = ...,
    script: _Script = ...,
    case: _Case = ...,
) -> str: ...
def amount(
    value: Union[Decimal, int, str], *, guarded: bool = ..., script: _Script = ..., round: bool = ...
) -> str: ...
def read(
    text: str,
    as_: Optional[Literal["number", "amount", "date", "time", "decimal"]] = ...,
    *,
    lenient: bool = ...,
    script: _Script = ...,
) -> Union[int, Decimal, datetime.date, datetime.time]: ...
def check(amount: Union[Decimal, int, str], text: str, *, lenient: bool = ..., script: _Script = ...) -> bool: ...

_OnError = Literal["raise", "empty"]

def numbers(
    values: Iterable[Any],
    *,
    liang: bool = ...,
    short_tens: bool = ...,
    script: _Script = ...,
    case: _Case = ...,
    on_error: _OnError = ...,
) -> List[str]: ...
def amounts(
    values: Iterable[Any], *, guarded: bool = ..., script: _Script = ..., round: bool = ..., on_error: _OnError = ...
) -> List[str]: ...
def dates(
    values: Iterable[Any],
    *,
    style: Literal["normal", "bank"] = ...,
    year: Optional[Literal["whole", "digits"]] = ...,
    script: _Script = ...,
    case: _Case = ...,
    on_error: _OnError = ...,
) -> List[str]: ...
def times(
    values: Iterable[Any],
    *,
    style: Literal[1, 2] = ...,
    seconds: bool = ...,
    script: _Script = ...,
    case: _Case = ...,
    on_error: _OnError = ...,
) -> List[str]: ...
